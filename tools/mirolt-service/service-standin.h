#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace mirolt::service {

// The two requests the viewer makes of the service.
enum class Route { Export, Version };

// How the stand-in answers a route. Every mode on the export route first checks the
// X-Collection-Key header: a request with another key gets 404 whatever the mode.
enum class Mode {
  Serve,        // 200 with the export bytes or the version text
  FixedStatus,  // the status given to SetFixedStatus, empty body
  NoContent,    // 204, no body
  SlowDrip,     // 200 announcing the length, the body in small pieces with a pause before each
  Unannounced,  // 200, the body in chunked encoding: its length is never announced
  SlowChunked,  // as Unannounced, in small pieces with a pause before each (see SetDrip)
  NeverAnswer,  // holds the request without a byte of answer until the stand-in stops
  CutShort,     // 200 announcing the full length, half the body, then the connection is closed
  Redirect,     // 302 to the URL given to SetRedirectTarget
  Endless,      // 200 without a length, the body over and over until the client stops reading
};

// One request as the stand-in saw it. Header values are as the HTTP parser hands them over,
// with surrounding blanks removed.
struct SeenRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

// A loopback stand-in for the Mirolt service: GET <base>/export and GET <base>/mirolt-gui-version
// on 127.0.0.1. It listens from construction until Stop() or destruction; every setter may be
// called at any time from any thread and affects the requests that arrive afterwards.
class ServiceStandIn {
 public:
  // port 0 picks a free port. Check Listening(): a taken port leaves the stand-in silent.
  explicit ServiceStandIn(std::string base = "", int port = 0);
  ~ServiceStandIn();
  ServiceStandIn(const ServiceStandIn&) = delete;
  ServiceStandIn& operator=(const ServiceStandIn&) = delete;

  bool Listening() const { return m_port > 0; }
  int Port() const { return m_port; }
  // "http://127.0.0.1:<port><base>": the value to configure as Workspace.Api. It stays valid
  // after Stop(), which makes it an address where nothing listens.
  std::string Url() const;

  void SetKey(std::string key);
  void SetExport(std::string bytes);
  // Reads the file now; false when it cannot be read (the previous export stays).
  bool SetExportFile(const std::filesystem::path& file);
  void SetVersionText(std::string text);

  void SetMode(Mode mode);  // both routes
  void SetMode(Route route, Mode mode);
  void SetFixedStatus(int status);
  void SetDrip(size_t chunkBytes, std::chrono::milliseconds pause);
  void SetRedirectTarget(std::string url);

  // Called on the server's thread at the start of every request, before it is answered.
  void SetRequestObserver(std::function<void(const SeenRequest&)> observer);

  int RequestCount() const;  // every request, known paths or not
  int RequestCount(Route route) const;
  std::optional<SeenRequest> LastRequest() const;

  // Releases held requests and stops listening. Idempotent.
  void Stop();

  static constexpr int kDefaultFixedStatus = 500;
  static constexpr size_t kDefaultDripBytes = 64;
  static constexpr std::chrono::milliseconds kDefaultDripPause{20};

 private:
  void handle(const httplib::Request& request, httplib::Response& response);
  bool stopping() const;
  // Sleeps up to duration; false when the stand-in is stopping meanwhile.
  bool pause(std::chrono::milliseconds duration);

  std::string m_base;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  std::atomic<bool> m_acceptLoopEnded = false;
  int m_port = 0;

  mutable std::mutex m_mutex;
  std::condition_variable m_stopSignal;
  bool m_stopping = false;
  std::string m_key;
  std::shared_ptr<const std::string> m_export = std::make_shared<const std::string>();
  std::shared_ptr<const std::string> m_versionText;
  Mode m_exportMode = Mode::Serve;
  Mode m_versionMode = Mode::Serve;
  int m_fixedStatus = kDefaultFixedStatus;
  size_t m_dripBytes = kDefaultDripBytes;
  std::chrono::milliseconds m_dripPause = kDefaultDripPause;
  std::string m_redirectTarget;
  std::function<void(const SeenRequest&)> m_observer;
  int m_requests = 0;
  int m_exportRequests = 0;
  int m_versionRequests = 0;
  std::optional<SeenRequest> m_last;
};

}  // namespace mirolt::service
