/*
 * Runs FileSystem against real folders and links on disk: finding resources by name, confining
 * writable names, replacing files whole, clearing leftover temporaries and picking the default
 * writable folder. The fixture gives each of its tests a fresh tree and a FileSystem already
 * pointed at it, so what one test adds to the search paths or the data folder does not reach the
 * next. The last two tests work without the fixture, because there the environment has to be set
 * before the FileSystem is constructed. Where log lines are checked, the LogCapture is created
 * ahead of the call that should log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/io/FileSystem.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A resource root with res/, a file at the top, a link leaving the root and one staying inside.
class FileSystemTest : public ::testing::Test {
protected:
    // The root and outside folders are siblings, so a name such as ../outside/secret.txt leads
    // from the root to a file that really exists. A refusal in the tests below therefore comes
    // from where the name leads, not from a file that is absent.
    void SetUp() override {
        temp.write("root/top.txt", "top");
        temp.write("root/res/Footer.csb", "footer");
        temp.write("root/res/setting.plist", "settings");
        temp.write("root/res/sub/deep.txt", "deep");
        temp.write("outside/secret.txt", "secret");
        fs::create_directory_symlink(temp / "outside", temp / "root/res/escape");
        fs::create_symlink(temp / "outside/secret.txt", temp / "root/res/secret.txt");
        fs::create_symlink(temp / "root/res/sub/deep.txt", temp / "root/res/alias.txt");
        files.setResourceRoot(temp / "root");
        files.addSearchPath("res");
        files.setWritablePath(temp / "data");
    }

    // Members are destroyed in reverse order, so temp has to stay above files to outlive it.
    test::TempFolder temp;
    FileSystem files;
};

TEST_F(FileSystemTest, ResourcesResolveAlongTheSearchPaths) {
    // Expected paths are relative to temp, and nullopt means the name must not resolve. The same
    // Footer.csb is reached in two ways: from the root as res/Footer.csb, and through the search
    // path res as plain Footer.csb.
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        {"res/Footer.csb", "root/res/Footer.csb"},
        {"Footer.csb", "root/res/Footer.csb"},
        {"setting.plist", "root/res/setting.plist"},
        {"top.txt", "root/top.txt"},
        {"sub/deep.txt", "root/res/sub/deep.txt"},
        {"alias.txt", "root/res/alias.txt"},  // a link that stays inside the root is fine
        {"missing.png", std::nullopt},
        {"sub", std::nullopt},  // folders are not resources
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const auto resolved = files.resolveResource(name);
        // This has to be an ASSERT: if a name that should resolve did not, going on would
        // dereference an empty optional below.
        ASSERT_EQ(resolved.has_value(), expected.has_value());
        if (expected) {
            // For alias.txt the expected path is the link itself, not sub/deep.txt, so resolving
            // checks where a link leads but returns the name as it was found.
            EXPECT_EQ(*resolved, temp / *expected);
        }
        EXPECT_EQ(files.resourceExists(name), expected.has_value());
    }
    EXPECT_EQ(files.readResource("Footer.csb"), "footer");
    EXPECT_EQ(files.readResource("missing.png"), std::nullopt);
}

TEST_F(FileSystemTest, NamesThatLeaveTheRootResolveToNothing) {
    // The string needs a name of its own because the array below keeps a pointer into it.
    const std::string absolute = (temp / "outside/secret.txt").string();
    const char* lexicallyOutside[] = {
        "../outside/secret.txt",
        "res/../../outside/secret.txt",
        "sub/../../../outside/secret.txt",
        absolute.c_str(),
        "/etc/passwd",
        "",
    };
    // The climbing names are counted out to hit the existing file. From root/res,
    // sub/../../../outside goes down to sub, then up to res, root and temp, and from there into
    // outside. The writable folder data is a sibling too, so ../outside/secret.txt would also
    // reach the file from there.
    for (const char* name : lexicallyOutside) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.resolveResource(name).has_value());
        EXPECT_FALSE(files.writableFile(name).has_value());
    }
    // Links under res/ that lead out of the root.
    for (const char* name : {"escape/secret.txt", "secret.txt", "res/secret.txt"}) {
        // These names look as if they stay inside the root, so comparing the path text is not
        // enough: the links have to be followed to see that they leave it. One goes through a
        // linked folder, the other two through a linked file, with and without the search path.
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.resolveResource(name).has_value());
        EXPECT_FALSE(files.readResource(name).has_value());
    }
}

TEST_F(FileSystemTest, SearchPathsAreConfinedAndResettable) {
    test::LogCapture log;
    files.addSearchPath("../outside");
    files.addSearchPath("/tmp");
    EXPECT_TRUE(log.has(LogLevel::Error, {"../outside"}));
    // The two entries are the root itself and res from SetUp, so neither refused path was added.
    EXPECT_EQ(files.searchPaths().size(), 2u);
    files.addSearchPath("res");  // already there
    EXPECT_EQ(files.searchPaths().size(), 2u);
    files.clearSearchPaths();
    // Clearing drops res but keeps the root. That is why Footer.csb stops resolving below while
    // res/Footer.csb still does.
    ASSERT_EQ(files.searchPaths().size(), 1u);
    EXPECT_EQ(files.searchPaths()[0], temp / "root");
    EXPECT_FALSE(files.resolveResource("Footer.csb").has_value());
    EXPECT_TRUE(files.resolveResource("res/Footer.csb").has_value());
}

TEST_F(FileSystemTest, WritableFilesStayInTheWritableFolder) {
    EXPECT_EQ(files.writableFile("UserDefault.plist"), temp / "data/UserDefault.plist");
    EXPECT_TRUE(fs::is_directory(temp / "data"));  // created on first use
    EXPECT_EQ(files.writableFile("saves/LimeLog.plist"), temp / "data/saves/LimeLog.plist");
    // Creating the link throws if data does not exist, so this step relies on the writableFile
    // calls above having made the folder.
    fs::create_directory_symlink(temp / "outside", temp / "data/link");
    EXPECT_FALSE(files.writableFile("link/secret.txt").has_value());
    EXPECT_FALSE(files.writableFile("../x").has_value());
}

TEST_F(FileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    // Neither data nor nested exists yet, so the first write also has to create the folders on the
    // way.
    const fs::path target = temp / "data/nested/save.plist";
    ASSERT_TRUE(files.writeFileAtomically(target, "first"));
    ASSERT_TRUE(files.writeFileAtomically(target, "second"));
    EXPECT_EQ(files.readFile(target), "second");
    // The whole listing is compared, so a leftover temporary of any name would show. It also shows
    // that this call keeps no .bak file, unlike writes that go through FileWriteQueue.
    EXPECT_EQ(temp.entries("data/nested"), std::vector<std::string>{"save.plist"});
    EXPECT_TRUE(files.fileExists(target));
    EXPECT_FALSE(files.fileExists(temp / "data/nested"));
    EXPECT_EQ(files.readFile(temp / "data/none"), std::nullopt);
}

TEST_F(FileSystemTest, InterruptedWriteKeepsTheOldFile) {
    const fs::path target = temp / "data/save.plist";
    ASSERT_TRUE(files.writeFileAtomically(target, "old contents"));
    test::LogCapture log;
    files.setFailWrites(true);
    EXPECT_FALSE(files.writeFileAtomically(target, "new contents that never land"));
    EXPECT_EQ(files.readFile(target), "old contents");
    EXPECT_EQ(temp.entries("data"), std::vector<std::string>{"save.plist"});
    EXPECT_TRUE(log.has(LogLevel::Error, {target.string(), "previous file is kept"})) << log.dump();
    files.setFailWrites(false);
    EXPECT_TRUE(files.writeFileAtomically(target, "new"));
    EXPECT_EQ(files.readFile(target), "new");
}

// A process id that no process has any more: a child that has already exited and been reaped.
pid_t goneProcess() {
    // The child leaves with _exit so that it does not run the exit handlers or flush the buffers
    // it inherited from the test program. Without the waitpid it would stay a zombie, and its id
    // would still count as an existing process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileSystemTest, StaleTemporariesOfGoneWritersAreRemovedAtLaunch) {
    const std::string gone = std::to_string(goneProcess());
    // The parent serves as another process that is running during the test, so its temporary must
    // be taken for a write in progress.
    const std::string alive = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    temp.write("data/save.plist", "kept");
    temp.write("data/save.plist." + gone + ".0.tmp", "half");
    temp.write("data/logs/saveMayuLimeLog.plist." + gone + ".17.tmp", "half");
    temp.write("data/save.plist." + alive + ".3.tmp", "another process is writing it");
    temp.write("data/save.plist." + own + ".4.tmp", "ours");
    temp.write("data/notes.tmp", "not a temporary of ours");
    temp.write("data/save.plist.x.1.tmp", "not a temporary of ours");
    test::LogCapture log;

    // Two files qualify: the ones carrying the gone id, one of them in the subfolder logs, so the
    // search goes below the given folder. A name counts as a temporary when it ends in a process
    // id, a number and .tmp; with x in place of the id it is left alone.
    EXPECT_EQ(files.removeStaleTemporaries(temp / "data"), 2);

    std::vector<std::string> kept{"logs",
                                  "notes.tmp",
                                  "save.plist",
                                  "save.plist." + alive + ".3.tmp",
                                  "save.plist." + own + ".4.tmp",
                                  "save.plist.x.1.tmp"};
    // The ids decide the order of the names, so it cannot be written down in advance. With a
    // parent id of 900 and an own id of 12345, the second name sorts first although it is listed
    // later.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(temp.entries("data"), kept);
    EXPECT_TRUE(temp.entries("data/logs").empty());
    EXPECT_TRUE(log.has(LogLevel::Info, {"removed 2 temporary"})) << log.dump();
    EXPECT_EQ(files.removeStaleTemporaries(temp / "missing"), 0);
}

TEST_F(FileSystemTest, WriteIntoAMissingUnwritablePlaceFails) {
    test::LogCapture log;
    // A plain file in the folder's place makes the write fail for every user, whereas permission
    // bits would not stop root.
    temp.write("blocker", "a file where a folder should be");
    EXPECT_FALSE(files.writeFileAtomically(temp / "blocker/save.plist", "x"));
    EXPECT_TRUE(log.has(LogLevel::Error, {"blocker/save.plist"})) << log.dump();
}

// Sets or clears environment variables for one test and restores them.
class ScopedEnvironment {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, since the pointer from getenv
        // may not stay valid after setenv. A variable that was not set is remembered as nullopt
        // and is unset again at the end.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        apply(name, value);
    }
    ~ScopedEnvironment() {
        // Undoing runs backwards so that the oldest value wins when a name is set twice. If HOME
        // goes from a to b to c, the saved values are a and b; restoring b and then a ends at a,
        // while the other order would leave b.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // The names are kept as bare pointers, so callers must pass strings that outlive this object,
    // as the literals below do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(FileSystemWritablePathTest, DefaultFollowsTheEnvironment) {
    test::TempFolder temp;
    const std::string base = temp.path().string();
    struct Case {
        const char* label;
        std::optional<std::string> dataDir, xdg, home;
        fs::path expected;
    };
    // The order of precedence is MIVANE_DATA_DIR, taken as it stands, then XDG_DATA_HOME with
    // mivane added, then HOME with .local/share/mivane added. An empty or relative value falls
    // through to the next one.
    const Case cases[] = {
        {"override", base + "/override", base + "/xdg", base + "/home", temp / "override"},
        {"xdg", std::nullopt, base + "/xdg", base + "/home", temp / "xdg/mivane"},
        {"relative xdg is ignored", std::nullopt, "relative", base + "/home", temp / "home/.local/share/mivane"},
        {"home", std::nullopt, std::nullopt, base + "/home", temp / "home/.local/share/mivane"},
        {"empty override is unset", "", base + "/xdg", base + "/home", temp / "xdg/mivane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Created inside the loop, so each case's variables are put back before the next case sets
        // its own.
        ScopedEnvironment environment;
        environment.set("MIVANE_DATA_DIR", c.dataDir);
        environment.set("XDG_DATA_HOME", c.xdg);
        environment.set("HOME", c.home);
        FileSystem files;
        EXPECT_EQ(files.writablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(FileSystemWritablePathTest, SetWritablePathWinsOverTheEnvironment) {
    test::TempFolder temp;
    ScopedEnvironment environment;
    environment.set("MIVANE_DATA_DIR", (temp / "env").string());
    FileSystem files;
    files.setWritablePath(temp / "flag");
    EXPECT_EQ(files.writablePath(), temp / "flag");
    // The folder named by the environment must not even be created once another path has been set.
    EXPECT_FALSE(fs::exists(temp / "env"));
}

}  // namespace
}  // namespace engine
