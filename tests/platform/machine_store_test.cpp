/*
 * Tests a registry-style read API served from a registry.ini text file that is found through
 * XDG_CONFIG_DIRS. The fixture makes a temp directory and points XDG_CONFIG_DIRS at its a
 * subfolder, where Write puts the store; ReadValue then opens a key under the local machine root,
 * queries one value into a byte buffer and decodes it as little-endian UTF-16. The cases cover the
 * file's encodings, buffer size rules, the search over several directories, and damaged files.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/machine_store.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace platform;

// Sentinel starting values show which step was never reached: an open or query left at -1, or a
// size left at 0xDEAD.
struct Read {
  LSTATUS open = -1;
  LSTATUS query = -1;
  uint32_t size = 0xDEAD;
  std::u16string text;
};

Read ReadValue(const char16_t* key, const char16_t* value, uint32_t capacity = 520) {
  Read r;
  HKEY handle = nullptr;
  r.open = RegOpenKeyExW(RootKey::LocalMachine, key, 0, kKeyQueryValue, &handle);
  if (r.open != kErrorSuccess) return r;
  // Filled with 0x7f so that bytes the query does not write stay recognisable.
  std::string data(capacity, '\x7f');
  uint32_t type = kRegSz;
  r.size = capacity;
  r.query = RegQueryValueExW(handle, value, nullptr, &type, reinterpret_cast<uint8_t*>(data.data()), &r.size);
  if (r.query == kErrorSuccess) {
    // Pairs bytes, low byte first, into UTF-16 units, stopping at the first NUL unit or when fewer
    // than two bytes are left.
    for (uint32_t i = 0; i + 1 < r.size; i += 2) {
      const char16_t unit = static_cast<char16_t>(static_cast<uint8_t>(data[i]) | (static_cast<uint8_t>(data[i + 1]) << 8));
      if (unit == 0) break;
      r.text.push_back(unit);
    }
  }
  // Reached only after a successful open, so a handle always exists here.
  EXPECT_EQ(RegCloseKey(handle), kErrorSuccess);
  return r;
}

class MachineStore : public ::testing::Test {
 protected:
  void Write(std::string_view bytes) { m_dir.WriteFile("a/Norvasta/registry.ini", bytes); }
  testsupport::TempDir m_dir;
  // Declared after m_dir because members are built in declaration order and this one needs m_dir's
  // path.
  testsupport::ScopedEnv m_env{"XDG_CONFIG_DIRS", (m_dir.path() / "a").string()};
};

struct StoreEncodingCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const StoreEncodingCase& c, std::ostream* out) { *out << c.name; }

class MachineStoreEncodings : public MachineStore, public ::testing::WithParamInterface<StoreEncodingCase> {};

TEST_P(MachineStoreEncodings, ReadsTextValues) {
  Write(GetParam().bytes);
  const Read r = ReadValue(u"Software\\Norvasta\\Console", u"InstDir");
  EXPECT_EQ(r.open, kErrorSuccess);
  EXPECT_EQ(r.query, kErrorSuccess);
  EXPECT_EQ(r.text, u"/opt/콘솔");
  // 16 bytes: the seven units of the path plus a terminator, two bytes each.
  EXPECT_EQ(r.size, 16u);
}

// Each encoding stores the same path, so every case expects the same text and size.
INSTANTIATE_TEST_SUITE_P(
    Encodings, MachineStoreEncodings,
    ::testing::Values(
        StoreEncodingCase{"Utf8", "[Software\\Norvasta\\Console]\nInstDir=/opt/콘솔\n"},
        StoreEncodingCase{"Utf8BomCrlf", "\xEF\xBB\xBF[Software\\Norvasta\\Console]\r\nInstDir=/opt/콘솔\r\n"},
        StoreEncodingCase{"Utf16Le",
                          testsupport::Utf16LeWithBom(u"[Software\\Norvasta\\Console]\r\nInstDir=/opt/콘솔\r\n")},
        StoreEncodingCase{"Cp949", "[Software\\Norvasta\\Console]\nInstDir=/opt/\xC4\xDC\xBC\xD6\n"},
        StoreEncodingCase{"Quoted", "[Software\\Norvasta\\Console]\nInstDir=\"/opt/콘솔\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineStore, LeavesTheCallersBufferAloneWhenTheValueDoesNotFit) {
  Write("[K]\nV=abcd\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(RootKey::LocalMachine, u"K", 0, kKeyQueryValue, &key), kErrorSuccess);
  uint8_t data[10];
  std::fill(std::begin(data), std::end(data), 0x7f);
  uint32_t size = 9;  // one byte short of "abcd" and its terminator
  // Too small: the call returns kErrorMoreData, puts the needed size of 10 bytes (four units and a
  // terminator) in size, and writes no byte of the buffer.
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, nullptr, data, &size), kErrorMoreData);
  EXPECT_EQ(size, 10u);
  for (uint8_t b : data) EXPECT_EQ(b, 0x7f);
  size = 10;
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, nullptr, data, &size), kErrorSuccess);
  EXPECT_EQ(data[0], 'a');
  // Size only: no buffer.
  size = 0;
  // With no buffer the query only reports the size, and it succeeds.
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, nullptr, nullptr, &size), kErrorSuccess);
  EXPECT_EQ(size, 10u);
  RegCloseKey(key);
}

TEST_F(MachineStore, FindsTheFirstDirectoryThatHasAStore) {
  m_dir.WriteFile("b/Norvasta/registry.ini", "[K]\nV=from b\n");
  m_dir.WriteFile("c/Norvasta/registry.ini", "[K]\nV=from c\n");
  const std::string root = m_dir.path().string();
  // The relative entry and a, which holds no store in this test, are passed over; b, given with a
  // trailing slash, is found first, so c is never read.
  testsupport::ScopedEnv env("XDG_CONFIG_DIRS", "relative/dir:" + root + "/a:" + root + "/b/:" + root + "/c");
  EXPECT_EQ(LocateMachineStore(), root + "/b/Norvasta/registry.ini");
  EXPECT_EQ(ReadValue(u"K", u"V").text, u"from b");
}

TEST_F(MachineStore, SurvivesGarbage) {
  const std::string garbage[] = {
      "",
      std::string("\0\0\0\0", 4),
      "\xFF\xFE",
      "[Software\\Norvasta\\Console\nInstDir=x\n",  // no closing bracket: not a section
      "[Software\\Norvasta\\Console]\nInstDir:hex=4\nInstDir:hex=zz\n",
      std::string(1 << 20, '['),
      "[Software\\Norvasta\\Console]\nInstDir=" + std::string(1 << 20, 'x') + "\n",
  };
  for (const auto& g : garbage) {
    Write(g);
    // 520 bytes is far below the 1 MiB value, so that value cannot fit.
    const Read r = ReadValue(u"Software\\Norvasta\\Console", u"InstDir", 520);
    // Every garbage file must either fail to open the key as not found or fail the query; none may
    // yield a value.
    if (r.open == kErrorSuccess) {
      EXPECT_NE(r.query, kErrorSuccess);
    } else {
      EXPECT_EQ(r.open, kErrorFileNotFound);
    }
  }
}

}  // namespace
