/*
 * Runs the level tools over the 415 layouts in the source tree and over a few made by hand.
 * CheckFolder reports on the files, GenerateLevels must give the same text again, and LevelSolver
 * plays deals to measure how often a layout is won. The shipped folder is only read; broken files
 * are written to a temporary folder, and broken layouts are copies in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "../../TempFolder.h"
#include "LevelCheck.h"
#include "LevelGenerator.h"
#include "LevelGeometry.h"
#include "LevelSolver.h"
#include "engine/File.h"

namespace {

const std::filesystem::path Shipped = std::filesystem::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile";

// A file that cannot be read gives an empty text, which FromJson refuses as not JSON, so a missing
// layout ends in a failed check on the layout.
std::string ReadText(const std::filesystem::path& path) { return engine::ReadFile(path).bytes.value_or(""); }

TEST(ShippedLevels, EveryLayoutPassesTheCheck) {
    levels::CheckOptions options;
    // Leaves the solver out of this pass over all files; a later test plays a sample of them.
    options.solve = false;
    const auto reports = levels::CheckFolder(Shipped, levels::ShippedLevelCount, options);
    ASSERT_EQ(reports.size(), 415u);
    int largest = 0;
    for (const auto& r : reports) {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(r.problems.empty()) << "LEVEL_" << r.number << ": " << r.problems.front();
        EXPECT_LE(r.faces, 30);
        largest = std::max(largest, r.tiles);
    }
    EXPECT_EQ(reports[0].tiles, 9);
    EXPECT_EQ(reports[0].faces, 3);
    EXPECT_GT(largest, 120) << "the curve grows";
}

TEST(ShippedLevels, TheGeneratorReproducesTheShippedFiles) {
    levels::GeneratorOptions options;
    options.count = 14;  // each level depends only on the ones before it
    const auto first = levels::GenerateLevels(options);
    const auto second = levels::GenerateLevels(options);
    ASSERT_EQ(first.size(), 14u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::string text = first[i].layout.ToJson();
        // Equal runs show that nothing is carried from one call to the next. The comparison with
        // the file is exact, so a change to the generator or to the format of ToJson that touches
        // these levels needs new files too.
        EXPECT_EQ(text, second[i].layout.ToJson());
        EXPECT_EQ(text, ReadText(levels::LevelFile(Shipped, static_cast<int>(i) + 1))) << "LEVEL_" << i + 1;
    }
}

TEST(ShippedLevels, EarlyLevelsAreWonWithoutPropsAndLaterOnesWithThem) {
    // Steps by one up to 11 and by 37 after that: 11, 48, 85 and so on to 381, which makes 21
    // levels.
    for (int number = 1; number <= 415; number += number <= 10 ? 1 : 37) {
        auto layout = LevelData::FromJson(ReadText(levels::LevelFile(Shipped, number)));
        ASSERT_TRUE(layout) << number;
        levels::LevelSolver solver(*layout);
        // The two sets differ only in the third value, which allows props.
        const levels::SolveOptions plain{200, 11, false, number};
        const levels::SolveOptions props{200, 11, true, number};
        if (number <= 10) {
            EXPECT_GE(solver.Solve(plain).WinRate(), 0.95) << "LEVEL_" << number;
        }
        EXPECT_GE(solver.Solve(props).WinRate(), 0.20) << "LEVEL_" << number;
    }
}

TEST(LevelCheck, FindsBrokenGeometryAndCounts) {
    auto layout = *LevelData::FromJson(ReadText(levels::LevelFile(Shipped, 1)));
    EXPECT_TRUE(levels::ValidateLayout(layout, 1).empty());
    auto wrong = layout;
    wrong.lstCD[0].ids.clear();  // position 1 lies under 7
    wrong.lstCD[1].ids.push_back(9);
    wrong.lstCD[8].vc.x = 400;  // off the board
    // Level 1 has 9 tiles, and 4 faces would need 12.
    wrong.typeCount = 4;
    // Passing 2 for a layout whose id is 1 adds the fifth problem. One call has to report them
    // all, not stop at the first.
    const auto problems = levels::ValidateLayout(wrong, 2);
    auto has = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](auto& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("id 1 differs from the file number"));
    EXPECT_TRUE(has("position 1 misses 7"));
    EXPECT_TRUE(has("position 2 lists 9, which does not lie on it"));
    EXPECT_TRUE(has("position 9 at (400, 0) leaves the board"));
    EXPECT_TRUE(has("fewer than 3 x typeCount 4"));
}

TEST(LevelCheck, ReportsFilesTheReaderRefusesWithTheirPath) {
    const testsupport::TempFolder temp("morvanta-check");
    const auto& folder = temp.Path();
    std::ofstream(levels::LevelFile(folder, 1)) << R"({"id":1,"typeCount":1,"lstCD":[{"id":1,"ids":[2]},{"id":2,"ids":[1]},{"id":3}]})";
    std::ofstream(levels::LevelFile(folder, 2)) << R"({"id":2,"typeCount":1,"lstCD":[{"id":1},{"id":2},{"id":3,"vc":{"x":-99999,"y":0}}]})";
    levels::CheckOptions options;
    options.solve = false;
    // Asks for three files where two were written; the absent one must still get a report of its
    // own. In the other two the reader's refusal is the sole problem, since there is no layout
    // left to check.
    const auto reports = levels::CheckFolder(folder, 3, options);
    ASSERT_EQ(reports.size(), 3u);
    ASSERT_EQ(reports[0].problems.size(), 1u);
    EXPECT_NE(reports[0].problems[0].find("positions 1 -> 2 -> 1 cover each other"), std::string::npos) << reports[0].problems[0];
    ASSERT_EQ(reports[1].problems.size(), 1u);
    EXPECT_NE(reports[1].problems[0].find("lstCD[2].vc (-99999, 0)"), std::string::npos) << reports[1].problems[0];
    ASSERT_EQ(reports[2].problems.size(), 1u);
    EXPECT_NE(reports[2].problems[0].find("LEVEL_3.txt: no such file"), std::string::npos) << reports[2].problems[0];
}

TEST(LevelSolver, PlaysTheRulesOfTheTray) {
    // 21 tiles in three rows, nothing covered, 7 faces: with every tile in view the
    // player always sees a whole triple.
    LevelData flat;
    flat.id = 1;
    flat.typeCount = 7;
    for (int i = 0; i < 21; ++i) {
        CubeData cd;
        cd.id = i + 1;
        // Columns run from -264 to 264 in steps of 88 and rows lie at 0, 96 and 192, so all the
        // tiles fit on the board side by side.
        cd.vc = {static_cast<float>(88 * (i % 7) - 264), static_cast<float>(96 * (i / 7)), 0};
        flat.lstCD.push_back(cd);
    }
    levels::LevelSolver solver(flat);
    EXPECT_EQ(solver.Solve({50, 1, false, 1}).WinRate(), 1.0) << "all tiles in view: every deal is won";
    LevelData tooFew = flat;
    // 8 faces need 24 tiles and there are 21, so no deal can be made; the solver must then report
    // no wins, even with props.
    tooFew.typeCount = 8;
    EXPECT_EQ(levels::LevelSolver(tooFew).Solve({5, 1, true, 5}).wins, 0) << "a layout that cannot be dealt";
}

}  // namespace
