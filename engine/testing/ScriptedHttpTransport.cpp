/*
 * Answers HTTP requests for tests without a network. perform logs each request, then either calls
 * the completion at once with the matching rule's response or queues both. answerNext takes that
 * queue from the front, oldest first, and the other answer calls go through it.
 */
#include "engine/testing/ScriptedHttpTransport.h"

#include <algorithm>

namespace engine::testing {

void ScriptedHttpTransport::perform(HttpRequest request, std::function<void(HttpResponse)> done) {
    // The copy goes in before the rules are tried, so requests() also lists those still waiting.
    requests_.push_back(request);
    // The newest rule wins, so a test can override a general rule with a narrower one.
    auto rule =
        std::find_if(rules_.rbegin(), rules_.rend(), [&](const Rule& r) { return request.url.starts_with(r.prefix); });
    if (rule != rules_.rend()) {
        done(rule->response);
        return;
    }
    pending_.push_back({std::move(request), std::move(done)});
}

void ScriptedHttpTransport::whenUrl(std::string prefix, int statusCode, std::string body) {
    whenUrl(std::move(prefix), ok(statusCode, std::move(body)));
}

void ScriptedHttpTransport::whenUrl(std::string prefix, HttpResponse response) {
    rules_.push_back({std::move(prefix), std::move(response)});
}

void ScriptedHttpTransport::failUrl(std::string prefix, std::string error) {
    whenUrl(std::move(prefix), failure(std::move(error)));
}

bool ScriptedHttpTransport::answerNext(HttpResponse response) {
    if (pending_.empty()) return false;
    // Moved out and popped before the completion runs, so a completion that calls perform or
    // answerNext meets a consistent queue.
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    next.done(std::move(response));
    return true;
}

bool ScriptedHttpTransport::answerNext(int statusCode, std::string body) {
    return answerNext(ok(statusCode, std::move(body)));
}

void ScriptedHttpTransport::answerAll(const HttpResponse& response) {
    // Requests that completions add to the queue during the loop are answered too.
    while (answerNext(response)) {
    }
}

HttpResponse ScriptedHttpTransport::ok(int statusCode, std::string body) {
    return {true, statusCode, {}, std::move(body)};
}

HttpResponse ScriptedHttpTransport::failure(std::string error) { return {false, 0, std::move(error), {}}; }

}  // namespace engine::testing
