// Findings of the fuzz runs in the text decoding, kept as plain cases; the
// inputs themselves are replayed from fuzz/regressions/ by scripts/fuzz.sh.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine_store.h"
#include "platform/text_decoding.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// glibc's CP949 converter steps over a well-formed but unassigned pair (A2 E8)
// before it reports it; at the end of a run this once made the decoder skip
// a byte past the end and hand iconv a length of -1.
TEST(DecodingFindings, UnassignedCp949PairAtTheEndOfARun) {
  EXPECT_EQ(platform::DecodeCp949("\x92\x8C\xA2\xE8"), u"\uBB7D\uFFFD\uFFFD");
  EXPECT_EQ(platform::DecodeCp949("\xA2\xE8\n"), u"\uFFFD\uFFFD\n");
  // In the middle of a run the byte after the pair is not lost either.
  const std::u16string middle = platform::DecodeCp949("\xA2\xE8" "a\xC7\xD1");
  EXPECT_EQ(middle.substr(middle.size() - 1), u"한");
}

TEST(DecodingFindings, MachineStoreWithAnUnassignedPairInAKeyName) {
  testsupport::TempDir dir;
  dir.WriteFile("Norvasta/registry.ini",
                "[\\Software\\Norvasta\\Co\x92\x8C\x91\x93\x9A\xA3\xA2\xE8\nInstDir:hex=98,00\r\n"
                "[Software\\Norvasta\\Console]\r\nInstDir=/opt/console\r\n");
  const testsupport::ScopedEnv env("XDG_CONFIG_DIRS", dir.path().string());
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegOpenKeyExW(platform::RootKey::LocalMachine, u"Software\\Norvasta\\Console", 0,
                                    platform::kKeyQueryValue, &key),
            platform::kErrorSuccess);
  uint8_t data[520];
  uint32_t size = sizeof data;
  EXPECT_EQ(platform::RegQueryValueExW(key, u"InstDir", nullptr, nullptr, data, &size), platform::kErrorSuccess);
  EXPECT_EQ(size, 2u * 13u);  // "/opt/console" and its terminator
  platform::RegCloseKey(key);
}

}  // namespace
