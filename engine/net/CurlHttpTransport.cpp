/*
 * Performs queued HTTP requests one at a time on a worker thread, all through a single curl
 * handle. perform() appends a job under mutex_ and wakes run(), which takes the oldest job, passes
 * it to performWith() and calls its `done` on the worker. While a transfer runs, curl's callbacks
 * work on a Transfer that lives on performWith()'s stack. Setting stopping_ ends both an idle wait
 * and a running transfer, and run() then answers the jobs still queued as cancelled.
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "HttpClient";
constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr long kMinTimeoutMs = 1;  // curl reads 0 as "no timeout"
constexpr int kContinueTransfer = 0;
constexpr int kAbortTransfer = 1;

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What one transfer collects; the callbacks below get it through their user pointer.
struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool overflowed = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A chunk is taken whole or not at all: with a cap of 10 and 8 bytes held, 2 more are accepted
    // and 3 more end the transfer.
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.overflowed = true;
        return 0;  // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// curl also calls this while no data arrives, so a stalled transfer still notices the stop. A
// non-zero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
int checkStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? kAbortTransfer : kContinueTransfer;
}

// A line break in a header would let the text smuggle further headers or a second request.
bool isSafeHeaderText(std::string_view text) {
    // The explicit length keeps the NUL in the searched set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isSafeHeader(const std::pair<std::string, std::string>& header) {
    const auto& [name, value] = header;
    return !name.empty() && name.find(':') == std::string::npos && isSafeHeaderText(name) && isSafeHeaderText(value);
}

// Queries may carry ids or tokens, which have no place in a log.
std::string withoutQuery(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

HttpResponse failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string describeFailure(CURLcode code, const Transfer& transfer, long timeoutMs, const char* detail) {
    // Tested first because a refusal by collectBody reaches here as a general write error; only
    // the flag tells that the cap was the cause.
    if (transfer.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        return "body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    }
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + std::to_string(timeoutMs) + " ms";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    std::string text = curl_easy_strerror(code);
    if (detail[0] != '\0') text += std::string(": ") + detail;
    return text;
}

HttpResponse performWith(CURL* curl, const HttpRequest& request, const std::atomic<bool>& stopping) {
    if (!std::all_of(request.headers.begin(), request.headers.end(), isSafeHeader)) {
        return failure("refused: a header name or value holds a line break");
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        // On failure curl leaves the existing list alone, so headerList still owns and frees it.
        if (!grown) return failure("out of memory for headers");
        // Appending to a non-empty list returns the same head. Ownership must be given up before
        // reset(), which would otherwise free the list it is about to hold.
        static_cast<void>(headerList.release());
        headerList.reset(grown);
    }

    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.stopping = &stopping;
    char detail[CURL_ERROR_SIZE] = {};
    // 2.5 s gives 2500; 0.0002 s rounds to 0 and is raised to 1.
    const long timeoutMs =
        std::max(kMinTimeoutMs, static_cast<long>(std::lround(request.timeout.asSeconds() * 1000.0)));

    // Drops the previous job's options, such as POST and pointers to its locals, but keeps open
    // connections for reuse. Whatever a request needs must therefore be set after this.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for timeouts, which would affect the whole multi-threaded
    // process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Refuses a body whose declared length is above the cap; collectBody counts arriving bytes, so
    // it covers answers that declare none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this curl never calls the progress callback, and checkStopping could not cancel
    // anything.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body hold NUL bytes. curl doesn't copy POSTFIELDS, so
        // request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    // No option turns HTTP errors into curl errors, so a 404 counts as succeeded and keeps its
    // body.
    response.succeeded = code == CURLE_OK;
    if (response.succeeded) {
        response.body = std::move(transfer.body);
    } else {
        response.error = describeFailure(code, transfer, timeoutMs, detail);
    }
    return response;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    // Not thread-safe in libcurl, so done here, on the thread that makes the transport.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, because run() uses the mutex, queue and flag at once.
    worker_ = std::thread([this] { run(); });
}

CurlHttpTransport::~CurlHttpTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that run() cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // Returns only after run() has called `done` for the leftover jobs, so the members outlive
    // their last use.
    worker_.join();
}

void CurlHttpTransport::perform(HttpRequest request, std::function<void(HttpResponse)> done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(std::move(request), std::move(done));
    }
    wake_.notify_one();
}

void CurlHttpTransport::run() {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs; they are answered after the loop.
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response =
            curl ? performWith(curl.get(), job.first, stopping_) : failure("libcurl failed to start");
        if (!response.succeeded) {
            const std::string where = withoutQuery(job.first.url);
            Log::info(kTag, "%s failed: %s", where.c_str(), response.error.c_str());
        }
        // Called with the mutex released, so `done` may queue another request through perform().
        job.second(std::move(response));
    }
    std::deque<Job> abandoned;
    {
        std::lock_guard lock(mutex_);
        abandoned.swap(jobs_);
    }
    for (auto& [request, done] : abandoned) done(failure("cancelled"));
}

}  // namespace engine
