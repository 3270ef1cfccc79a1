#include "engine/net/HttpClient.h"

#include "engine/net/CurlHttpTransport.h"
#include "engine/scene/MainQueue.h"

namespace engine {

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

std::unique_ptr<HttpTransport> HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    return std::exchange(transport_, std::move(transport));
}

void HttpClient::send(HttpRequest request, HttpHandler handler) {
    if (!transport_) transport_ = std::make_unique<CurlHttpTransport>();
    // Every answer, whatever thread the transport finished on, reaches the handler through the
    // main queue, so handlers never run inside send() and never on the worker.
    transport_->perform(std::move(request), [handler = std::move(handler)](HttpResponse response) {
        MainQueue::instance().post([handler, response = std::move(response)] {
            if (handler) handler(response);
        });
    });
}

}  // namespace engine
