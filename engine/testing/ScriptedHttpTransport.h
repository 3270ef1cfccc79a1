#pragma once
// An HTTP transport for tests: records every request and answers from a script. A rule answers every
// request whose URL starts with its prefix (the newest matching rule wins); a request no rule
// matches waits until the test answers it with answerNext/answerAll. Answers go to HttpClient's
// completion, which hands them to the handler through MainQueue, so handlers run in the next frame.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine::testing {

class ScriptedHttpTransport final : public HttpTransport {
public:
    void perform(HttpRequest request, std::function<void(HttpResponse)> done) override;

    // Answers with a complete response of that status and body.
    void whenUrl(std::string prefix, int statusCode, std::string body);
    void whenUrl(std::string prefix, HttpResponse response);
    // A transport failure (no answer): succeeded false, status 0.
    void failUrl(std::string prefix, std::string error);
    void clearRules() { rules_.clear(); }

    [[nodiscard]] const std::vector<HttpRequest>& requests() const { return requests_; }
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }
    [[nodiscard]] const HttpRequest& pendingRequest(std::size_t index) const { return pending_.at(index).request; }
    // False when nothing waits.
    bool answerNext(HttpResponse response);
    bool answerNext(int statusCode, std::string body);
    void answerAll(const HttpResponse& response);

    [[nodiscard]] static HttpResponse ok(int statusCode, std::string body);
    [[nodiscard]] static HttpResponse failure(std::string error);

private:
    struct Rule {
        std::string prefix;
        HttpResponse response;
    };
    struct Pending {
        HttpRequest request;
        std::function<void(HttpResponse)> done;
    };

    std::vector<Rule> rules_;
    std::vector<HttpRequest> requests_;
    std::deque<Pending> pending_;
};

}  // namespace engine::testing
