#pragma once
// HTTP requests. send() returns at once; the handler runs later on the main thread (through MainQueue)
// with the outcome. The transport is libcurl on a worker thread in the game and a scripted recorder in
// tests. Every request has a timeout and a cap on the body it accepts.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Duration.h"

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr std::size_t kDefaultMaxBodyBytes = 1 << 20;

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Duration timeout = seconds(10);
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct HttpResponse {
    bool succeeded = false;  // a complete answer arrived (any status code)
    int statusCode = 0;      // 0 when no answer arrived
    std::string error;       // why it failed, for log lines
    std::string body;
};

using HttpHandler = std::function<void(const HttpResponse&)>;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Performs the request; `done` may be called on any thread, exactly once.
    virtual void perform(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
};

class HttpClient {
public:
    static HttpClient& instance();
    // Installs a transport (null: the libcurl one) and returns the previous one.
    std::unique_ptr<HttpTransport> setTransport(std::unique_ptr<HttpTransport> transport);

    void send(HttpRequest request, HttpHandler handler);

private:
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
