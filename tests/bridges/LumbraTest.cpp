/*
 * Checks how the cross-promotion setting is fetched, read and stored. Most tests start a
 * FakeService on loopback, point the service settings at it, call loadLumbra and drain the main
 * queue until recordCode has been given a code. They then compare that code with the stored
 * entries, the requests the server saw and the lines logged. The callback comes through the main
 * queue, so no code arrives while a test only sleeps.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bridges/DesktopActivity.h"
#include "bridges/Lumbra.h"
#include "bridges/ServiceSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/LogRecorder.h"
#include "tests/bridges/BridgeTestSupport.h"

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kPath = "/lumbra/Applications/getInfo";
// One test searches each log line for this text, so it must be one that no ordinary line contains.
constexpr const char* kCredential = "dXHlaomyNFCiQQNrNXXpq51l";
// How long a test waits for an answer before it gives up (a hang, not a speed goal).
constexpr auto kAnswerDeadline = std::chrono::seconds(20);
// Long enough for many rounds of waitForCode, and far below its deadline of 20 s.
constexpr auto kSlowAnswerDelay = std::chrono::milliseconds(300);
constexpr auto kPollPause = std::chrono::milliseconds(5);

// The codes in the order they came. It has to be empty before each load, because waitForCode
// returns as soon as it holds one: SetUp clears it, and so do the tests that load in a loop.
std::vector<int> gCodes;
void recordCode(int code) { gCodes.push_back(code); }

// A cross-promotion service on loopback that answers every request with one scripted reply.
class FakeService {
public:
    struct Reply {
        int httpStatus = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};
    };

    // The handler runs on the server's threads while the test reads the requests on its own, so
    // requests_ is touched only under mutex_.
    explicit FakeService(Reply reply) : reply_(std::move(reply)) {
        server_.Get(kPath, [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            // The lock is already released here, so a slow reply does not hold up a test that
            // calls requests().
            std::this_thread::sleep_for(reply_.delay);
            response.status = reply_.httpStatus;
            response.set_content(reply_.body, reply_.contentType);
        });
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        // Bound before the thread starts, so port_ is set when the constructor ends and host() can
        // be used at once.
        port_ = server_.bind_to_any_port(kLoopback);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost, and the destructor would wait for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(kPollPause);
    }

    ~FakeService() {
        // Ends listen_after_bind, which lets the join below return. Destroying a std::thread that
        // was not joined would terminate the program.
        server_.stop();
        thread_.join();
    }

    [[nodiscard]] std::string host() const { return std::string(kLoopback) + ":" + std::to_string(port_); }
    [[nodiscard]] std::vector<httplib::Request> requests() const {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can walk through it while the server
        // still runs.
        return requests_;
    }

private:
    Reply reply_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<httplib::Request> requests_;
};

// A loopback port that nobody listens on: bound once to learn a free number, then closed.
std::string closedHost() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave the port at 0, which asks the system for any free one. getsockname then
    // writes the chosen number back into this struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return std::string(kLoopback) + ":" + std::to_string(ntohs(address.sin_port));
}

class LumbraTest : public bridges_test::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        gCodes.clear();
        // The transport in place is kept for TearDown, because the client is shared by the
        // process. With none set here, requests go out over real sockets to the loopback server.
        previousTransport_ = engine::HttpClient::instance().setTransport(nullptr);
    }

    void TearDown() override {
        engine::HttpClient::instance().setTransport(std::move(previousTransport_));
        BridgeTest::TearDown();
    }

    static void useService(const std::string& host) {
        // The scheme must be given: FakeService speaks plain HTTP, and without this setting https
        // would be used.
        setServices({{"MIVANE_LUMBRA_HOST", host},
                     {"MIVANE_LUMBRA_SCHEME", "http"},
                     {"MIVANE_LUMBRA_AUTHORIZATION", kCredential}});
    }

    // Runs the main queue until the callback has had its code.
    static void waitForCode() {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
        while (gCodes.empty() && std::chrono::steady_clock::now() < deadline) {
            // The callback runs in here, on the test's own thread.
            drainMainQueue();
            std::this_thread::sleep_for(kPollPause);
        }
        // Size 0 means that the deadline passed, and size 2 that one drain ran the callback twice;
        // both fail here.
        ASSERT_EQ(gCodes.size(), 1u) << "the callback should have been called once";
    }

    std::unique_ptr<engine::HttpTransport> previousTransport_;
};

// One question to the stored setting and its two expected answers. kMissing stands in both when
// there is no such entry.
struct Lookup {
    const char* type;
    int index;
    int network;
    int frequency;
};

// A scripted reply and what must follow from it. bannerEntries counts type "1" alone, so it is 0
// for a case that stores an entry only under "5".
struct AnswerCase {
    const char* name;
    FakeService::Reply reply;
    int expectedCode;
    std::vector<Lookup> lookups;
    int bannerEntries;  // getAdTypeCount("1")
};

// The code given to the callback is the status inside the body, not the HTTP status: HTTP 200 with
// a body of 401 gives 401. Bodies with 200 or 201 store their entries, 401 stores nothing, and 403
// still stores the video entry. A status of 1e300 does not fit an int and arrives as the largest
// int, which stores nothing. Ids and frequencies are read from texts, so "30" gives 30 while a
// bare 10 gives 0.
const std::vector<AnswerCase> kAnswerCases{
    {"200 with entries",
     {200, R"({"status":200,"1":[{"ad_network_id":"5","frequency":"0"},{"ad_network_id":"1","frequency":"0"}],)"
           R"("3":[{"ad_network_id":"1","frequency":"30"}],"release_status":"2"})"},
     200,
     {{"1", 0, 5, 0}, {"1", 1, 1, 0}, {"3", 0, 1, 30}, {"5", 0, Lumbra::kMissing, Lumbra::kMissing}},
     2},
    {"numbers given as JSON numbers store 0",
     {200, R"({"status":200,"1":[{"ad_network_id":5,"frequency":10},{"ad_network_id":1,"frequency":0}]})"},
     200,
     {{"1", 0, 0, 0}, {"1", 1, 0, 0}},
     2},
    {"401 stores nothing",
     {200, R"({"status":401,"1":[{"ad_network_id":"5","frequency":"0"}]})"},
     401,
     {{"1", 0, Lumbra::kMissing, Lumbra::kMissing}},
     0},
    {"403 stores the video entry",
     {200, R"({"status":403,"5":[{"ad_network_id":"8","frequency":"0"}]})"},
     403,
     {{"5", 0, 8, 0}},
     0},
    {"an HTML page is no JSON",
     {200, "<html><body>maintenance</body></html>", "text/html"},
     Lumbra::kParseFailed,
     {{"1", 0, Lumbra::kMissing, Lumbra::kMissing}},
     0},
    {"JSON without status",
     {200, R"({"1":[{"ad_network_id":"5","frequency":"0"}]})"},
     Lumbra::kParseFailed,
     {{"1", 0, Lumbra::kMissing, Lumbra::kMissing}},
     0},
    {"an HTTP error code still carries an answer",
     {403, R"({"status":403,"5":[{"ad_network_id":"8","frequency":"0"}]})"},
     403,
     {{"5", 0, 8, 0}},
     0},
    {"a status beyond the int range saturates and stores nothing",
     {200, R"({"status":1e300,"1":[{"ad_network_id":"5","frequency":"0"}]})"},
     std::numeric_limits<int>::max(),
     {{"1", 0, Lumbra::kMissing, Lumbra::kMissing}},
     0},
    {"a slow server still answers",
     {200, R"({"status":201,"1":[{"ad_network_id":"1","frequency":"0"}]})", "application/json", kSlowAnswerDelay},
     201,
     {{"1", 0, 1, 0}},
     1},
};

TEST_F(LumbraTest, AnswersFromTheService) {
    for (const AnswerCase& answer : kAnswerCases) {
        SCOPED_TRACE(answer.name);
        // Entries of an earlier case would otherwise still be found, and "401 stores nothing"
        // would fail on the banner stored before it.
        Lumbra::clear();
        gCodes.clear();
        // Each case has its own server on its own port, so the settings are set again after it. It
        // is stopped and joined at the end of the round.
        FakeService service(answer.reply);
        useService(service.host());

        Lumbra::loadLumbra(recordCode);
        // The queue has not been drained since the call, so a code here would mean that the
        // callback ran inside loadLumbra.
        EXPECT_TRUE(gCodes.empty()) << "the callback waits for the answer";
        waitForCode();

        EXPECT_EQ(gCodes.front(), answer.expectedCode);
        // One load sends one request, also after an HTTP error code or a slow reply: nothing is
        // tried twice.
        EXPECT_EQ(service.requests().size(), 1u);
        for (const Lookup& lookup : answer.lookups) {
            EXPECT_EQ(Lumbra::getAdNetwork(lookup.type, lookup.index), lookup.network)
                << lookup.type << "/" << lookup.index;
            EXPECT_EQ(Lumbra::getFrequency(lookup.type, lookup.index), lookup.frequency)
                << lookup.type << "/" << lookup.index;
        }
        EXPECT_EQ(Lumbra::getAdTypeCount("1"), answer.bannerEntries);
    }
}

TEST_F(LumbraTest, NoServerGives601AndNothingStored) {
    // Nothing listens on this port, so the connection fails and there is no answer to read.
    useService(closedHost());
    engine::testing::LogRecorder log;
    Lumbra::loadLumbra(recordCode);
    waitForCode();
    EXPECT_EQ(gCodes.front(), Lumbra::kRequestFailed);
    EXPECT_TRUE(Lumbra::getAdSetting().empty());
    EXPECT_TRUE(log.contains("Lumbra load failure"));
}

TEST_F(LumbraTest, SendsTheCredentialInTheHeaderOnlyAndEncodesTheQuery) {
    FakeService service({200, R"({"status":200})"});
    useService(service.host());
    // The id is stored before the load, so it is used in place of a new one. Sent unencoded, it
    // would end at the & and the server would see a second parameter x with the value 1.
    engine::SettingsStore::instance().setString(DesktopActivity::kUniqueIdKey, "id with space&x=1");
    engine::testing::LogRecorder log;

    Lumbra::loadLumbra(recordCode);
    waitForCode();

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    const httplib::Request& request = requests.front();
    EXPECT_EQ(request.get_header_value("Authorization"), std::string("Basic ") + kCredential);
    EXPECT_EQ(request.get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.get_param_value("unique_id"), "id with space&x=1");
    EXPECT_EQ(request.get_param_value("platform_id"), "2");
    EXPECT_EQ(request.get_param_value("version_no"), DesktopActivity::kVersionNo);
    EXPECT_FALSE(request.has_param("x")) << "the id must not add a parameter of its own";
    // With an empty log the loop below would check nothing and still pass.
    EXPECT_FALSE(log.lines().empty());
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(kCredential), std::string::npos) << "logged: " << line.text;
    }
}

// Host and scheme are kept as plain pointers, so the texts behind them must live as long as the
// table.
struct RefusedCase {
    const char* name;
    const char* host;
    const char* scheme;
};

TEST_F(LumbraTest, UnusableSettingsSendNothingAndGive601) {
    // Runs only to show that no request arrives; its address is used by the last case alone, where
    // the scheme is what is wrong.
    FakeService service({200, R"({"status":200})"});
    // A named string, because the table keeps the pointer from c_str(). Taken from a temporary,
    // that pointer would be dangling by the time of the loop.
    const std::string usable = service.host();
    const std::vector<RefusedCase> cases{
        {"no host", "", "http"},
        {"a host with a path", "127.0.0.1/evil?x=", "http"},
        {"a host with user info", "user@127.0.0.1", "http"},
        {"an unknown scheme", usable.c_str(), "ftp"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        gCodes.clear();
        setServices({{"MIVANE_LUMBRA_HOST", refused.host}, {"MIVANE_LUMBRA_SCHEME", refused.scheme}});
        Lumbra::loadLumbra(recordCode);
        EXPECT_TRUE(gCodes.empty()) << "even a refusal is reported later";
        // A single drain is enough: no network is involved, so the refusal is already on the queue
        // when loadLumbra returns.
        drainMainQueue();
        EXPECT_EQ(gCodes, std::vector<int>{Lumbra::kRequestFailed});
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(LumbraTest, TooLongARequestIsNotSent) {
    FakeService service({200, R"({"status":200})"});
    useService(service.host());
    // The id alone is as long as a whole URL may be, so with scheme, host and path the request is
    // over the limit whatever the port.
    engine::SettingsStore::instance().setString(DesktopActivity::kUniqueIdKey, std::string(Lumbra::kMaxUrlLength, 'x'));
    Lumbra::loadLumbra(recordCode);
    drainMainQueue();
    EXPECT_EQ(gCodes, std::vector<int>{Lumbra::kRequestFailed});
    EXPECT_TRUE(service.requests().empty());
}

// Hostile answers under the body cap: refused or read, logged once and short, never crashing.
struct HostileCase {
    const char* name;
    std::string body;
    int expectedCode;
};

// nested(3) is "[[[]]]": valid JSON with nothing in it but depth.
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(LumbraTest, HostileAnswersAreLoggedOnceAndShort) {
    constexpr std::size_t kDeepLevels = 70'000;
    constexpr std::size_t kLongestLoggedLine = 400;
    const std::string hugeText(900'000, 'x');
    // The object around "d" counts as a level: nested(64) makes 65, which is refused, and
    // nested(62) makes 63, which is read, so the limit lies between them. A hundred brackets
    // inside a text add no level. The last body holds raw control characters in a text, which JSON
    // does not allow, so its status of 401 must not come through.
    const std::vector<HostileCase> cases{
        {"nested 70,000 levels deep", nested(kDeepLevels), Lumbra::kParseFailed},
        {"a status inside 65 levels", R"({"status":200,"d":)" + nested(64) + "}", Lumbra::kParseFailed},
        {"a status beside 63 levels", R"({"status":200,"d":)" + nested(62) + "}", 200},
        {"brackets inside a text do not count", R"({"status":201,"t":")" + std::string(100, '[') + R"("})", 201},
        {"a huge text", R"({"status":201,"t":")" + hugeText + R"("})", 201},
        {"control characters (no JSON then)", "{\"status\":401,\"t\":\"\x1b[2J\r\n\"}", Lumbra::kParseFailed},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        Lumbra::clear();
        gCodes.clear();
        FakeService service({200, hostile.body});
        useService(service.host());
        engine::testing::LogRecorder log;

        Lumbra::loadLumbra(recordCode);
        waitForCode();

        EXPECT_EQ(gCodes.front(), hostile.expectedCode);
        int answerLines = 0;
        for (const engine::LogLine& line : log.lines()) {
            // The body can be 900,000 characters long, so a line of at most 400 proves that the
            // log cuts it. The failure message is cut as well, to keep the test's own output
            // short.
            EXPECT_LE(line.text.size(), kLongestLoggedLine) << line.text.substr(0, kLongestLoggedLine);
            EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << "a control character reached the log";
            // The first ten characters of the body mark the line that shows the answer. For the
            // objects they are {"status": and so hold no control character, which the log would
            // not show as it stands.
            if (line.text.find(hostile.body.substr(0, 10)) != std::string::npos) ++answerLines;
        }
        EXPECT_EQ(answerLines, 1) << "the answer is logged once";
    }
}

TEST_F(LumbraTest, NoHostIsTheDesktopsNormalCaseAndNoError) {
    engine::testing::LogRecorder log;
    // SetUp removed the service variables and the folder is new, so no host is set here.
    Lumbra::loadLumbra(recordCode);
    drainMainQueue();
    EXPECT_EQ(gCodes, std::vector<int>{Lumbra::kRequestFailed});
    EXPECT_TRUE(log.contains("no cross-promotion host is set"));
    // An empty text is found in any line, so the level alone decides this check.
    EXPECT_FALSE(log.contains("", engine::LogLevel::Warning)) << "nothing above information";
}

// A host of megabytes in "services.json" is refused with a line that names the setting.
TEST_F(LumbraTest, AHugeHostInTheSettingsFileIsRefusedByName) {
    constexpr std::size_t kHugeHost = 1 << 20;
    // The stream is a temporary, so the file is written and closed at the end of this statement.
    // Only then can the reload below read it whole.
    std::ofstream(folder() / ServiceSettings::kFileName)
        << R"({"lumbraHost":")" << std::string(kHugeHost, 'a') << R"(","lumbraScheme":"http"})";
    ServiceSettings::reload();
    engine::testing::LogRecorder log;

    Lumbra::loadLumbra(recordCode);
    drainMainQueue();

    EXPECT_EQ(gCodes, std::vector<int>{Lumbra::kRequestFailed});
    // The line must name the setting as the file spells it, so that a user can find what to
    // change.
    EXPECT_TRUE(log.contains("\"lumbraHost\"", engine::LogLevel::Error));
    // A host of 1,048,576 characters would also make the URL too long. The refusal must come from
    // the check of the host, not from the one on the request's length.
    EXPECT_FALSE(log.contains("unique id and version")) << "the request length is not to blame";
}

TEST_F(LumbraTest, TheSchemeIsHttpsUnlessSetOtherwise) {
    FakeService service({200, R"({"status":200})"});
    // Only the host is set, which leaves the scheme at its default.
    setServices({{"MIVANE_LUMBRA_HOST", service.host()}});
    Lumbra::loadLumbra(recordCode);
    // A connection is really tried here, so one drain would not do as it does for a refused
    // setting.
    waitForCode();
    // A TLS handshake with a plain HTTP server cannot succeed.
    EXPECT_EQ(gCodes.front(), Lumbra::kRequestFailed);
    // The server did get a connection, but no request that it could read, so the handler never
    // ran.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(LumbraTest, StoredSettingReadsBack) {
    // One good entry, one object without an id and with a frequency that is no number, and one
    // text in place of an object. Broken entries keep their place, so the count is 3 and the
    // indexes match the answer.
    Lumbra::setJsonData(
        nlohmann::json::parse(R"({"status":200,"3":[{"ad_network_id":"1","frequency":"30"},{"frequency":"x7"},"odd"],)"
                              R"("release_status":"3","is_ios_release":true})"));
    EXPECT_EQ(Lumbra::getAdTypeCount("3"), 3);
    EXPECT_EQ(Lumbra::getAdNetwork("3", 1), 0) << "a missing member stores 0";
    EXPECT_EQ(Lumbra::getFrequency("3", 1), 0) << "a text without leading digits stores 0";
    EXPECT_EQ(Lumbra::getAdNetwork("3", 2), 0) << "an entry that is no object stores 0";
    // Valid indexes are 0 to 2. One step outside on either side gives kMissing, which callers can
    // tell from the 0 of an entry that is there but could not be read.
    EXPECT_EQ(Lumbra::getAdNetwork("3", -1), Lumbra::kMissing);
    EXPECT_EQ(Lumbra::getAdNetwork("3", 3), Lumbra::kMissing);
    EXPECT_EQ(Lumbra::getAdTypeCount("2"), 0);
    // The status is given as the text "3" and read as a number.
    EXPECT_EQ(Lumbra::getReleaseStatus(), 3);
    EXPECT_TRUE(Lumbra::isIosRelease());

    // A later answer replaces only the types it holds.
    Lumbra::setJsonData(nlohmann::json::parse(R"({"status":200,"1":[{"ad_network_id":"5","frequency":"0"}]})"));
    // The new answer held only type "1", so the three entries of type "3" are still there beside
    // it.
    EXPECT_EQ(Lumbra::getAdTypeCount("3"), 3);
    EXPECT_EQ(Lumbra::getAdNetwork("1", 0), 5);
}

}  // namespace
