#pragma once
// The game's HTTP transport: libcurl on one worker thread that performs requests in the order they
// were sent. Only http and https are spoken (redirects included), HTTPS peers are verified, a
// request's timeout covers the whole exchange and a body above the request's cap fails the request.
// Header names or values holding line breaks are refused before anything is sent. Destroying the
// transport aborts the request in flight and fails the queued ones; their `done` still runs once.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void perform(HttpRequest request, std::function<void(HttpResponse)> done) override;

private:
    using Job = std::pair<HttpRequest, std::function<void(HttpResponse)>>;

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
