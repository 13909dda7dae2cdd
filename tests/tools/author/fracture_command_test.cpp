// The fracture command refuses meshes it cannot cut soundly instead of
// crashing in the triangulator (coordinates of 1e19 once did).

#include <string>

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace {

TEST(FractureCommandTest, AMeshWithHugeCoordinatesIsRefusedNamingTheLine) {
    testsupport::TempDir out;
    const std::string mesh =
        (testsupport::SourceDir() / "tests/data/hostile-input/coordinates-1e19.obj").string();
    std::string output;
    const int status = testsupport::RunCommand(testsupport::AuthorExecutable().string() +
                                                   " fracture --count 4 --mesh " + mesh +
                                                   " --out " + out.Path().string(),
                                               &output);
    EXPECT_EQ(status, 2) << output;
    EXPECT_NE(output.find("coordinates-1e19.obj:2: 'v' values must be finite and within 1000000"),
              std::string::npos)
        << output;
}

}  // namespace
