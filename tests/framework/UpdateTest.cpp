/*
 * Runs the network layer's update calls against a scripted server and a real data folder. Each
 * test sets up the server's files and the local ones first, then passes Record() or its own
 * callback and steps the loop until the answer is in. The reports, the files on disk, the log
 * lines and the requests the server saw are then checked against each other.
 */
#include "FrameworkTestSupport.h"

#include <fstream>

namespace {

using Download = VoreloFW::Network::DownloadData;
using Update = VoreloFW::Network::UpdateList;

class UpdateTest : public fwtest::FrameworkTest {
protected:
    std::vector<Download> reports;
    // Reports pile up over all calls in one test, so a second call adds to the first one's count.
    std::function<void(const Download&)> Record() {
        return [this](const Download& d) { reports.push_back(d); };
    }
    // A file that cannot be opened reads as an empty string, so matching non-empty contents also
    // proves the file exists.
    std::string Read(const std::string& name) {
        std::ifstream in(Folder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static constexpr const char* Static = "/uploadfiles/com.kelvra.morvanta/";
};

TEST_F(UpdateTest, WithEveryFilePresentItReportsOnceWithNothingToDownload) {
    WriteDataFile("a.bundle", "x");
    WriteDataFile("b.bundle", "y");
    net().DownloadUpdate({{1, "a.bundle"}, {2, "b.bundle"}}, Record());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].index, 2);
    EXPECT_EQ(reports[0].FileCount, 2);
    EXPECT_EQ(reports[0].ABName, "b.bundle");
    EXPECT_EQ(reports[0].Downloaded, 0);
    EXPECT_EQ(reports[0].Total, 0);
    net().DownloadUpdate({}, Record());
    EXPECT_EQ(reports.size(), 2u) << "an empty list reports once too";
}

TEST_F(UpdateTest, MissingFilesDownloadOneAfterAnotherAndNamesLeavingTheFolderAreRefused) {
    server.File(std::string(Static) + "a.bundle", std::string(3000, 'a'));
    server.File(std::string(Static) + "c.bundle", "ccc");
    WriteDataFile("b.bundle", "present");
    // Only a.bundle and c.bundle need fetching: b.bundle is present and three names are refused.
    // All six still count, so the last report has index 6.
    std::vector<Update> list{{1, "../evil"}, {1, "a.bundle"}, {1, "/etc/passwd"}, {1, "b.bundle"}, {1, "sub/x"}, {2, "c.bundle"}};
    net().DownloadUpdate(list, Record());
    ASSERT_TRUE(StepUntil([&] { return !reports.empty() && reports.back().Total == 0; }));
    EXPECT_EQ(Read("a.bundle"), std::string(3000, 'a'));
    EXPECT_EQ(Read("c.bundle"), "ccc");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "a.bundle.temp"));
    // A file may report several times; only its full one counts, such as 3000 of 3000. Without
    // Total > 0, a closing report of 0 of 0 would count as a finish too.
    auto finished = [&](const std::string& name) {
        return std::count_if(reports.begin(), reports.end(), [&](const Download& d) {
            return d.ABName == name && d.Total > 0 && d.Downloaded == d.Total;
        });
    };
    EXPECT_EQ(finished("a.bundle"), 1);
    EXPECT_EQ(finished("c.bundle"), 1);
    EXPECT_EQ(reports.back().index, 6);
    for (const char* name : {"../evil", "/etc/passwd", "sub/x"})
        EXPECT_TRUE(LoggedPart(std::string("update file name \"") + name + "\" would leave the data folder")) << name;
    for (auto& seen : server.Requests()) {
        if (!seen.path.starts_with("/uploadfiles/")) continue;  // the error reports go to "api."
        EXPECT_EQ(seen.host, "morvanta.localhost:" + server.Port());
    }
}

TEST_F(UpdateTest, ATemporaryFileOfAnotherSizeIsNotInstalled) {
    server.File(std::string(Static) + "a.bundle", "abc");
    // Six bytes on disk against the server's three.
    WriteDataFile("a.bundle.temp", "abcdef");  // longer than the server's file
    net().DownloadUpdate({{1, "a.bundle"}}, Record());
    Settle();
    EXPECT_FALSE(std::filesystem::exists(Folder() / "a.bundle"));
    EXPECT_TRUE(LoggedPart("update file \"a.bundle\" has 6 of 3 bytes; not installed"));
    EXPECT_TRUE(reports.empty());
}

// A file the server does not have: one line says which and why (it used to tell nobody).
TEST_F(UpdateTest, AFailedDownloadWritesOneLine) {
    net().DownloadUpdate({{1, "gone.bundle"}}, Record());
    // InFlight() can be 0 before the request has gone out, so the wait also needs a request seen
    // by the server.
    ASSERT_TRUE(StepUntil([&] { return !server.Requests().empty() && net().InFlight() == 0; }));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder() / "gone.bundle"));
    int lines = 0;
    for (auto& line : Lines()) lines += line.find("gone.bundle") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(LoggedPart("update file \"gone.bundle\" was not downloaded: HTTP/1.1 404"));
}

TEST_F(UpdateTest, CheckUpdateReadsTheListOrFails) {
    // One version is a number and the other a quoted string; both must be read as numbers.
    server.On("/servers.html?gameexcel", "{'code':1,'data':[{'ver':3,'abname':'a.bundle'},{'ver':'4','abname':'b'}]}");
    int calls = 0;
    bool ok = false;
    std::vector<Update> list;
    net().CheckUpdate("bundles", [&](bool success, const std::vector<Update>& l) {
        ++calls;
        ok = success;
        list = l;
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    EXPECT_TRUE(ok);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].ver, 4);
    EXPECT_EQ(server.Requests()[0].Param("time"), "0") << "the cached route, signed with 0";

    server.On("/servers.html?gameexcel", "{'code':1,'data':'none'}");
    // Otherwise the first list, cached under the same key, could answer the second call. As ok is
    // still true from that call, the false below must come from the new reply.
    net().ClearCache("bundles");
    net().CheckUpdate("bundles", [&](bool success, const std::vector<Update>&) {
        ++calls;
        ok = success;
    });
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_FALSE(ok);
}

}  // namespace
