#include "control/request/template_location.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace control {
namespace {

using namespace Qt::StringLiterals;

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class TemplateLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteFile("console/Norvasta_Report/KO/TVR_Hardware.ozr", "ozr");
    dir_.WriteFile("console/Norvasta_Report/KO/sub/Inner.ozr", "ozr");
    dir_.WriteFile("console/Norvasta_Report/secret.txt", "secret");
    root_ = Q(dir_.path() / "console/Norvasta_Report/KO");
    // Module paths use backslashes below the installation directory.
    moduleRoot_ = Q(dir_.path() / "console") + u"\\Norvasta_Report\\KO"_s;
  }
  testsupport::TempDir dir_;
  QString root_;
  QString moduleRoot_;
};

TEST_F(TemplateLocationTest, FindsTheTemplateBelowAModuleRoot) {
  for (const char16_t* name : {u"/TVR_Hardware.ozr", u"\\TVR_Hardware.ozr", u"TVR_Hardware.ozr",
                               u"//./TVR_Hardware.ozr", u"/sub/../TVR_Hardware.ozr"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    const TemplateLocation location = LocateTemplate(moduleRoot_, QString::fromUtf16(name));
    ASSERT_TRUE(location.ok()) << location.message.english().toStdString();
    EXPECT_EQ(location.path, root_ + u"/TVR_Hardware.ozr"_s);
    EXPECT_TRUE(location.message.isEmpty());
  }
  EXPECT_EQ(LocateTemplate(root_ + u"/"_s, u"/sub\\Inner.ozr"_s).path, root_ + u"/sub/Inner.ozr"_s);
}

TEST_F(TemplateLocationTest, RefusesNamesThatLeaveTheRoot) {
  for (const char16_t* name : {u"/../secret.txt", u"\\..\\secret.txt", u"/sub/../../secret.txt",
                               u"C:\\Windows\\win.ini", u"/C:/secret.txt", u"/../KO/TVR_Hardware.ozr"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    const TemplateLocation location = LocateTemplate(moduleRoot_, QString::fromUtf16(name));
    EXPECT_EQ(location.error, TemplateLocationError::OutsideRoot);
    EXPECT_TRUE(location.message.english().contains(QString::fromUtf16(name)))
        << location.message.english().toStdString();
  }
}

TEST_F(TemplateLocationTest, RefusesALinkThatPointsOutOfTheRoot) {
  std::filesystem::create_symlink(dir_.path() / "console/Norvasta_Report/secret.txt",
                                  dir_.path() / "console/Norvasta_Report/KO/Link.ozr");
  const TemplateLocation location = LocateTemplate(root_, u"/Link.ozr"_s);
  EXPECT_EQ(location.error, TemplateLocationError::OutsideRoot);
  EXPECT_EQ(location.path, root_ + u"/Link.ozr"_s);

  // A link that stays inside is fine.
  std::filesystem::create_symlink(dir_.path() / "console/Norvasta_Report/KO/sub/Inner.ozr",
                                  dir_.path() / "console/Norvasta_Report/KO/Inside.ozr");
  EXPECT_TRUE(LocateTemplate(root_, u"/Inside.ozr"_s).ok());
}

TEST_F(TemplateLocationTest, NamesMissingEmptyAndDirectoryTemplates) {
  const TemplateLocation missing = LocateTemplate(root_, u"/TVR_Nothing.ozr"_s);
  EXPECT_EQ(missing.error, TemplateLocationError::NotFound);
  EXPECT_EQ(missing.path, root_ + u"/TVR_Nothing.ozr"_s);
  EXPECT_TRUE(missing.message.english().contains(root_ + u"/TVR_Nothing.ozr"_s));

  EXPECT_EQ(LocateTemplate(root_, u"/"_s).error, TemplateLocationError::NoReportName);
  EXPECT_EQ(LocateTemplate(root_, u""_s).error, TemplateLocationError::NoReportName);
  EXPECT_EQ(LocateTemplate(QString(), u"/TVR_Hardware.ozr"_s).error, TemplateLocationError::NoRoot);
  EXPECT_EQ(LocateTemplate(root_, u"/sub"_s).error, TemplateLocationError::NotAFile);
}

}  // namespace
}  // namespace control
