/*
 * Loads app.json from a folder and checks the product name it applies. The name is process-wide,
 * so the fixture puts it back after each test, and the failure test counts on starting from that
 * name.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/app_config.h"
#include "platform/application.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AppConfig;
using engine::Application;

class AppConfigTest : public testsupport::EngineTest {
protected:
    ~AppConfigTest() override { Application::SetProductName("Ridgefire"); }

    void Write(const std::string& text) { std::ofstream(Temp().Path() / "app.json") << text; }
};

TEST_F(AppConfigTest, ProductNameComesFromTheContentFolder) {
    EXPECT_TRUE(AppConfig::Load(testsupport::SourceDir() / "content"));
    EXPECT_EQ(Application::ProductName(), "Ridgefire");
    Write(R"({"productName": "Ridgefire Beta"})");
    EXPECT_TRUE(AppConfig::Load(Temp().Path()));
    EXPECT_EQ(Application::ProductName(), "Ridgefire Beta");
}

TEST_F(AppConfigTest, MissingOrBadFileKeepsTheName) {
    EXPECT_TRUE(AppConfig::Load(Temp().Path()));  // no app.json: nothing to apply
    EXPECT_EQ(Application::ProductName(), "Ridgefire");
    // An empty name, a number and broken JSON all make Load fail, unlike a missing file, and none
    // of them touches the current name.
    for (const char* text : {R"({"productName": ""})", R"({"productName": 7})", "{productName"}) {
        Write(text);
        EXPECT_FALSE(AppConfig::Load(Temp().Path())) << text;
        EXPECT_EQ(Application::ProductName(), "Ridgefire");
    }
}

}  // namespace
