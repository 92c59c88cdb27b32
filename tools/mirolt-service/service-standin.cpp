/*
 * Runs a small HTTP server on the loopback address whose two GET routes can be told to answer
 * properly or to misbehave. The constructor binds the port and runs the accept loop on its own
 * thread; a request then goes to handle(), which records it, copies the settings and picks a
 * response by mode. Setters, counters and handlers share state under m_mutex, so settings can
 * change while the server runs and apply to later requests. Slow and blocked responses wait on
 * m_stopSignal, through which Stop() releases them before it joins the thread.
 */
#include "mirolt-service/service-standin.h"

#include "core/version.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace mirolt::service {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kExportPath = "/export";
constexpr const char* kVersionPath = "/mirolt-gui-version";
constexpr const char* kKeyHeader = "X-Collection-Key";
constexpr const char* kExportType = "application/octet-stream";
constexpr const char* kVersionType = "text/plain";
constexpr int kStatusNotFound = 404;
constexpr int kStatusNoContent = 204;
constexpr int kStatusFound = 302;
constexpr int kStatusUnavailable = 503;

// HTTP header names ignore case. The unsigned char parameters matter, as std::tolower is undefined
// for negative char values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<std::string> SeenRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

// Starts the thread only if the port was bound; otherwise m_port stays 0 and Stop() finds no
// thread to join. The one pattern catches every GET path, so handle() also sees and counts paths
// it answers with 404.
ServiceStandIn::ServiceStandIn(std::string base, int port)
    : m_base(std::move(base)),
      m_server(std::make_unique<httplib::Server>()),
      m_versionText(std::make_shared<const std::string>(kAppVersion)) {
  m_server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  });
  if (port == 0) {
    // A failed bind_to_any_port returns a negative number, which becomes the 0 that stands for not
    // bound.
    m_port = std::max(0, m_server->bind_to_any_port(kHost));
  } else if (m_server->bind_to_port(kHost, port)) {
    m_port = port;
  }
  if (m_port == 0) return;
  m_thread = std::thread([this] {
    m_server->listen_after_bind();
    // Keeps the constructor from waiting forever if the loop fails or ends before is_running() was
    // seen as true.
    m_acceptLoopEnded = true;
  });
  // Connections wait in the backlog until the thread accepts them, but a stop() that comes
  // before the accept loop runs would be lost and leave the loop running for good.
  while (!m_server->is_running() && !m_acceptLoopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServiceStandIn::~ServiceStandIn() { Stop(); }

std::string ServiceStandIn::Url() const { return "http://" + std::string(kHost) + ":" + std::to_string(m_port) + m_base; }

void ServiceStandIn::SetKey(std::string key) {
  std::lock_guard lock(m_mutex);
  m_key = std::move(key);
}

// Swaps the pointer, not the bytes: a response under way holds its own reference to the old body
// and finishes with it.
void ServiceStandIn::SetExport(std::string bytes) {
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  std::lock_guard lock(m_mutex);
  m_export = std::move(shared);
}

bool ServiceStandIn::SetExportFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  SetExport(std::move(bytes).str());
  return true;
}

void ServiceStandIn::SetVersionText(std::string text) {
  auto shared = std::make_shared<const std::string>(std::move(text));
  std::lock_guard lock(m_mutex);
  m_versionText = std::move(shared);
}

void ServiceStandIn::SetMode(Mode mode) {
  std::lock_guard lock(m_mutex);
  m_exportMode = mode;
  m_versionMode = mode;
}

void ServiceStandIn::SetMode(Route route, Mode mode) {
  std::lock_guard lock(m_mutex);
  (route == Route::Export ? m_exportMode : m_versionMode) = mode;
}

void ServiceStandIn::SetFixedStatus(int status) {
  std::lock_guard lock(m_mutex);
  m_fixedStatus = status;
}

void ServiceStandIn::SetDrip(size_t chunkBytes, std::chrono::milliseconds pause) {
  std::lock_guard lock(m_mutex);
  // A piece of 0 bytes would never advance the offset, so the drip would not end.
  m_dripBytes = std::max<size_t>(chunkBytes, 1);
  m_dripPause = pause;
}

void ServiceStandIn::SetRedirectTarget(std::string url) {
  std::lock_guard lock(m_mutex);
  m_redirectTarget = std::move(url);
}

// A request that has already copied the old observer may still call it after this returns.
void ServiceStandIn::SetRequestObserver(std::function<void(const SeenRequest&)> observer) {
  std::lock_guard lock(m_mutex);
  m_observer = std::move(observer);
}

// Includes unknown paths, so it can exceed the sum of the two per-route counts; those in turn
// include exports refused for a wrong key.
int ServiceStandIn::RequestCount() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

int ServiceStandIn::RequestCount(Route route) const {
  std::lock_guard lock(m_mutex);
  return route == Route::Export ? m_exportRequests : m_versionRequests;
}

std::optional<SeenRequest> ServiceStandIn::LastRequest() const {
  std::lock_guard lock(m_mutex);
  return m_last;
}

// The flag is set under the mutex so that a handler about to wait cannot miss it, and the waiters
// are woken before the join, which needs the running handlers to finish. For the same reason the
// request observer must not call this. A second call returns at once, without waiting for the
// first.
void ServiceStandIn::Stop() {
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_stopping = true;
  }
  m_stopSignal.notify_all();
  m_server->stop();
  if (m_thread.joinable()) m_thread.join();
}

bool ServiceStandIn::stopping() const {
  std::lock_guard lock(m_mutex);
  return m_stopping;
}

// Returns true when the full time has passed and false once Stop() has been called, even if that
// was before the wait began. The caller must not hold m_mutex.
bool ServiceStandIn::pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(m_mutex);
  return !m_stopSignal.wait_for(lock, duration, [this] { return m_stopping; });
}

void ServiceStandIn::handle(const httplib::Request& request, httplib::Response& response) {
  SeenRequest seen{.method = request.method, .path = request.path, .headers = {request.headers.begin(), request.headers.end()}};
  std::optional<Route> route;
  if (request.path == m_base + kExportPath) route = Route::Export;
  if (request.path == m_base + kVersionPath) route = Route::Version;

  // Everything the answer depends on, taken at once so a setter cannot change it halfway.
  std::function<void(const SeenRequest&)> observer;
  std::shared_ptr<const std::string> body;
  std::string key, redirectTarget;
  Mode mode = Mode::Serve;
  int fixedStatus = 0;
  size_t dripBytes = 0;
  std::chrono::milliseconds dripPause{};
  {
    std::lock_guard lock(m_mutex);
    ++m_requests;
    if (route == Route::Export) ++m_exportRequests;
    if (route == Route::Version) ++m_versionRequests;
    m_last = seen;
    observer = m_observer;
    // A path that matches neither route picks up the version values here, but gets its 404 before
    // they are used.
    body = route == Route::Export ? m_export : m_versionText;
    mode = route == Route::Export ? m_exportMode : m_versionMode;
    key = m_key;
    // Url() can be called under the lock because it takes none; it reads only the port and the
    // base.
    redirectTarget = m_redirectTarget.empty() ? Url() + "/elsewhere" : m_redirectTarget;
    fixedStatus = m_fixedStatus;
    dripBytes = m_dripBytes;
    dripPause = m_dripPause;
  }
  // Called without the lock, so the observer may use the counters or setters. It runs on the
  // server's threads, possibly for several requests at once.
  if (observer) observer(seen);

  // The key guards the export only and is checked before the mode, so a wrong key gets 404 even in
  // the hang or endless mode.
  if (!route || (route == Route::Export && seen.Header(kKeyHeader).value_or("") != key)) {
    response.status = kStatusNotFound;
    return;
  }
  const char* type = route == Route::Export ? kExportType : kVersionType;
  switch (mode) {
    case Mode::Serve:
      response.set_content(*body, type);
      return;
    case Mode::FixedStatus:
      response.status = fixedStatus;
      return;
    case Mode::NoContent:
      response.status = kStatusNoContent;
      return;
    case Mode::SlowDrip:
      // The provider runs after handle() has returned, so it captures the shared body by value to
      // keep it alive. With 64-byte pieces a 200-byte body goes out as 64, 64, 64 and 8, with a
      // pause before each; returning false on a stop abandons the rest.
      response.set_content_provider(
          body->size(), type, [this, body, dripBytes, dripPause](size_t offset, size_t length, httplib::DataSink& sink) {
            if (!pause(dripPause)) return false;
            return sink.write(body->data() + offset, std::min(dripBytes, length));
          });
      return;
    case Mode::Unannounced:
      // Chunked, so the client is not told the length. A body of 150000 bytes goes out as 65536,
      // 65536 and 18928, and the next call, with the offset at the end, finishes it.
      response.set_chunked_content_provider(type, [body](size_t offset, httplib::DataSink& sink) {
        constexpr size_t kChunkBytes = 64 * 1024;
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        return sink.write(body->data() + offset, std::min(kChunkBytes, body->size() - offset));
      });
      return;
    case Mode::SlowChunked:
      response.set_chunked_content_provider(type, [this, body, dripBytes, dripPause](size_t offset, httplib::DataSink& sink) {
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        if (!pause(dripPause)) return false;
        return sink.write(body->data() + offset, std::min(dripBytes, body->size() - offset));
      });
      return;
    case Mode::NeverAnswer: {
      std::unique_lock lock(m_mutex);
      // Waiting releases m_mutex, so other requests and the setters go on while this one hangs
      // until Stop().
      m_stopSignal.wait(lock, [this] { return m_stopping; });
      response.status = kStatusUnavailable;
      return;
    }
    case Mode::CutShort: {
      // At least one byte is announced, so even an empty body arrives cut short.
      size_t announced = std::max<size_t>(body->size(), 1);
      size_t sent = body->size() / 2;
      // A 10-byte body announces 10 and sends 5; the next call comes with offset 5 and returns
      // false, which makes the server drop the connection with the rest unsent.
      response.set_content_provider(announced, type, [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
        return offset < sent && sink.write(body->data() + offset, sent - offset);
      });
      return;
    }
    case Mode::Redirect:
      response.set_redirect(redirectTarget, kStatusFound);
      return;
    case Mode::Endless:
      response.set_chunked_content_provider(type, [this, body](size_t, httplib::DataSink& sink) {
        // An empty body is replaced by one zero byte, so that each round has something to send.
        // The offset is ignored, as the body starts over each time, until a stop or a failed write
        // ends it.
        const std::string& piece = body->empty() ? std::string(1, '\0') : *body;
        return !stopping() && sink.write(piece.data(), piece.size());
      });
      return;
  }
}

}  // namespace mirolt::service
