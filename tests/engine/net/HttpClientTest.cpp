// HttpClient with the libcurl transport against a cpp-httplib server on loopback.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MainQueue.h"

namespace engine {
namespace {

// Small enough that the test routes can exceed it cheaply: /big sends 1001 bytes and /big-chunked
// 8 * 250 = 2000.
constexpr std::size_t kSmallCap = 1000;
// Upper bound for the waits in these tests, so a lost answer becomes a failed check instead of a
// hang.
constexpr auto kWaitLimit = std::chrono::seconds(20);

// A loopback port that nothing listens on: bound once to find a free one, then closed.
int closedPort() {
    // This socket is bound but never listens, so it accepts no connections.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the initialiser, which asks the system to pick a free one; getsockname
    // then reads back which it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // getsockname fills in the port in network byte order.
    return ntohs(address.sin_port);
}

// Runs a real server on its own thread and puts a curl transport into the shared HttpClient for
// the length of one test. The test's thread plays the main thread: handlers run when it drains the
// main queue.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so anything left from before is run out first.
        MainQueue::instance().drain();
        // The transport that was in place is kept and put back in TearDown, as HttpClient is
        // shared too.
        previous_ = HttpClient::instance().setTransport(std::make_unique<CurlHttpTransport>());
        // The number in the path becomes the status: /status/404 answers 404 with the body "code
        // 404".
        server_.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("code " + req.matches[1].str(), "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/200"); });
        server_.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Probe"), "text/plain");
        });
        server_.Post("/echo-body", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kSmallCap + 1, 'x'), "text/plain");
        });
        // A chunked answer does not announce its length, so the client can notice the excess only
        // while the body arrives.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string piece(kSmallCap / 4, 'y');
                for (int i = 0; i < 8; ++i) {
                    // A write fails once the client has dropped the connection, as it may when its
                    // cap is passed; false ends the answer.
                    if (!sink.write(piece.data(), piece.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            // Holds the answer until TearDown sets the flag. The predicate covers both a spurious
            // wakeup and a release that came before the wait.
            slowRelease_.wait_for(lock, kWaitLimit, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // The system picks the port, so parallel runs do not collide; url() needs it before any
        // request is made.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server is stopped, hence the thread.
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        // Tests should not begin, nor TearDown call stop, before the server loop is up.
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void TearDown() override {
        {
            // The flag is set under the mutex, so a handler that has just tested it and is about
            // to sleep cannot miss the notification. This comes first in TearDown: a /slow handler
            // still waiting would otherwise hold up the join for as long as the wait limit.
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowRelease_.notify_all();
        // The curl transport is handed back and dropped here, while the server still runs.
        HttpClient::instance().setTransport(std::move(previous_));
        server_.stop();
        serverThread_.join();
        // Runs whatever the dropped transport may still have queued, so that it does not reach the
        // next test.
        MainQueue::instance().drain();
    }

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Sends and drains the main queue until the handler has run (or the wait limit passes).
    HttpResponse exchange(HttpRequest request) {
        // Needs no lock: the handler fills it inside drain, on this same thread.
        std::optional<HttpResponse> answer;
        HttpClient::instance().send(std::move(request), [&answer](const HttpResponse& r) { answer = r; });
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            MainQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(answer.has_value()) << "the handler never ran";
        // Without an answer the caller gets a default response, so its own checks still run after
        // the failure above.
        return answer.value_or(HttpResponse{});
    }

    // GET on a server path; the cap is the largest body, in bytes, that the client accepts.
    HttpResponse get(const std::string& path, std::size_t cap = HttpRequest::kDefaultMaxBodyBytes) {
        HttpRequest request;
        request.url = url(path);
        request.maxBodyBytes = cap;
        return exchange(std::move(request));
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread serverThread_;
    std::unique_ptr<HttpTransport> previous_;
    std::mutex slowMutex_;
    std::condition_variable slowRelease_;
    // Guarded by slowMutex_; it goes from false to true once per test.
    bool released_ = false;
};

// "succeeded" tells that a whole answer arrived, not that the server was content: 404 and 500
// succeed with an empty error, and the caller has to look at statusCode.
TEST_F(HttpClientTest, AnyStatusCodeIsACompleteAnswer) {
    for (const int code : {200, 201, 404, 500, 503}) {
        SCOPED_TRACE(code);
        const HttpResponse response = get("/status/" + std::to_string(code));
        EXPECT_TRUE(response.succeeded) << response.error;
        EXPECT_EQ(response.statusCode, code);
        EXPECT_TRUE(response.error.empty());
    }
    EXPECT_EQ(get("/status/200").body, "code 200");
}

// The caller sees just the final answer: status and body come from /status/200, not from the
// redirect.
TEST_F(HttpClientTest, FollowsRedirects) {
    const HttpResponse response = get("/moved");
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "code 200");
}

// Header values with non-ASCII text must arrive byte for byte, and a body must go out as given:
// the space and the & are not form-encoded.
TEST_F(HttpClientTest, SendsHeadersAndPostBody) {
    HttpRequest withHeader;
    withHeader.url = url("/echo-header");
    withHeader.headers = {{"X-Probe", "ボタン ok"}, {"Authorization", "Basic dTpw"}};
    EXPECT_EQ(exchange(withHeader).body, "ボタン ok");

    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = url("/echo-body");
    post.headers = {{"Content-Type", "application/json"}};
    post.body = R"({"id":"a b&c"})";
    const HttpResponse answer = exchange(post);
    EXPECT_TRUE(answer.succeeded);
    // The route answers with the content type, a bar and the body it received, so one string
    // checks both.
    EXPECT_EQ(answer.body, R"(application/json|{"id":"a b&c"})");
}

// A line break in a header could end it early and start another, so such requests must fail with
// "refused" in the error. The same goes for an empty name and for a name with a colon, which would
// move the border between name and value.
TEST_F(HttpClientTest, RefusesHeadersThatWouldSplitTheRequest) {
    const std::pair<std::string, std::string> unsafe[] = {
        {"X-Probe", "a\r\nX-Injected: 1"}, {"X-Probe", "a\nb"}, {"X-Bad\r\nName", "v"}, {"", "v"}, {"A:B", "v"}};
    for (const auto& header : unsafe) {
        SCOPED_TRACE(header.first + "=" + header.second);
        HttpRequest request;
        request.url = url("/echo-header");
        request.headers = {header};
        const HttpResponse answer = exchange(request);
        EXPECT_FALSE(answer.succeeded);
        // Status 0 means that no answer from a server was taken.
        EXPECT_EQ(answer.statusCode, 0);
        EXPECT_NE(answer.error.find("refused"), std::string::npos) << answer.error;
    }
}

// Covers a body of known length and one sent in pieces. A body over the cap is dropped whole
// instead of being cut to size.
TEST_F(HttpClientTest, BodiesAboveTheCapFail) {
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        const HttpResponse answer = get(path, kSmallCap);
        EXPECT_FALSE(answer.succeeded);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_EQ(answer.error, "body larger than 1000 bytes");
    }
    // The cap itself is allowed: the same 1001 bytes fail with a cap of 1000 and pass with 1001.
    EXPECT_TRUE(get("/big", kSmallCap + 1).succeeded);
}

TEST_F(HttpClientTest, TimeoutEndsASlowExchange) {
    HttpRequest request;
    request.url = url("/slow");
    // Far below the 20 s for which /slow can hold its answer, so the client's own limit ends the
    // exchange. TearDown later frees the waiting handler.
    request.timeout = milliseconds(200);
    const HttpResponse answer = exchange(request);
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.error, "timed out after 200 ms");
}

// Three ways to fail without an HTTP answer: nobody listening on the port, a scheme other than
// HTTP, and text that is no URL. Each must still reach the handler, with status 0 and some error
// text.
TEST_F(HttpClientTest, RefusedConnectionAndBadUrlsFail) {
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    for (const std::string& target : {refusedUrl, std::string("ftp://127.0.0.1/file"), std::string("not a url")}) {
        SCOPED_TRACE(target);
        HttpRequest request;
        request.url = target;
        const HttpResponse answer = exchange(request);
        EXPECT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.statusCode, 0);
        EXPECT_FALSE(answer.error.empty());
    }
}

// Uses send directly, because exchange drains as it waits and would hide the moment at which the
// handler runs.
TEST_F(HttpClientTest, HandlerRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    std::optional<std::thread::id> handlerThread;
    HttpRequest request;
    request.url = url("/status/200");
    HttpClient::instance().send(request, [&](const HttpResponse&) { handlerThread = std::this_thread::get_id(); });

    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    // Only looks at the queue and never drains it, so the answer can arrive while its handler has
    // to wait.
    while (MainQueue::instance().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(MainQueue::instance().empty()) << "the answer never reached the main queue";
    EXPECT_FALSE(handlerThread.has_value()) << "the handler ran before the main queue was drained";
    MainQueue::instance().drain();
    ASSERT_TRUE(handlerThread.has_value());
    EXPECT_EQ(*handlerThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, DestroyingTheTransportFailsWhatIsStillQueued) {
    // Declared outside the block so that it outlives the transport, whose destructor still calls
    // the handlers.
    int cancelled = 0;
    {
        // A transport of its own, used without HttpClient, so handlers are called directly and not
        // through the main queue.
        CurlHttpTransport transport;
        HttpRequest slow;
        slow.url = url("/slow");
        for (int i = 0; i < 3; ++i) {
            // Adds 1 only for a failure with exactly this error. /slow does not answer in the
            // meantime, so none of the three can finish normally.
            transport.perform(slow, [&](HttpResponse r) { cancelled += !r.succeeded && r.error == "cancelled"; });
        }
    }
    // Read right after the transport is gone: its destructor must have called all three handlers
    // before it returned.
    EXPECT_EQ(cancelled, 3);
}

}  // namespace
}  // namespace engine
