// mirolt-service: a loopback stand-in for the Mirolt service, for trying the viewer without the
// real one. Point Workspace.Api at the address it prints.

#include "mirolt-service/service-standin.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using mirolt::service::Mode;
using mirolt::service::Route;
using mirolt::service::ServiceStandIn;

constexpr int kDefaultPort = 8080;
constexpr int kUsageStatus = 2;

constexpr const char* kUsage = R"(usage: mirolt-service [options]
  --export FILE         export file served at <base>/export (default: an empty body)
  --key KEY             collection key the export requires in X-Collection-Key; other keys get 404
  --version-text TEXT   body of <base>/mirolt-gui-version (default: the viewer's own version)
  --port N              port on 127.0.0.1 (default 8080; 0 picks a free one)
  --base PATH           path prefix of both routes, e.g. /v1 (default: none)
  --mode MODE           how both routes answer:
                          serve     200 with the body (default)
                          status    the status given by --status, empty body
                          empty     204 No Content
                          drip      200, the body in small pieces (--drip-bytes, --drip-ms)
                          hang      never answers
                          cut       200 announcing the whole body, sending half, then closing
                          redirect  302 to --redirect-to
                          endless   200 without a length, the body repeated without end
  --export-mode MODE    as --mode, for <base>/export only
  --version-mode MODE   as --mode, for <base>/mirolt-gui-version only
  --status N            status for --mode status (default 500)
  --drip-bytes N        bytes per piece in drip mode (default 64)
  --drip-ms N           pause before each piece in drip mode (default 20)
  --redirect-to URL     target of redirect mode (default: <address>/elsewhere, which answers 404)
)";

// The signal handler only sets this flag and main polls it, because Stop() locks a mutex and joins
// a thread, which a signal handler must not do.
std::atomic<bool> g_quit = false;

void onSignal(int) { g_quit = true; }

// Matches the mode name exactly, case included; an unknown name gives nullopt, which
// parseArguments turns into a usage error. Mode::Unannounced and Mode::SlowChunked have no name
// here, so no option selects them. The map's keys view string literals, which live as long as the
// program.
std::optional<Mode> parseMode(std::string_view text) {
  static const std::map<std::string_view, Mode> modes = {
      {"serve", Mode::Serve},         {"status", Mode::FixedStatus}, {"empty", Mode::NoContent},
      {"drip", Mode::SlowDrip},       {"hang", Mode::NeverAnswer},   {"cut", Mode::CutShort},
      {"redirect", Mode::Redirect},   {"endless", Mode::Endless},
  };
  auto found = modes.find(text);
  if (found == modes.end()) return std::nullopt;
  return found->second;
}

// Accepts a whole, non-negative decimal number and nothing else: "8080" gives 8080, while "80x"
// stops before the end, "-1" is negative, and an empty or too large number sets ec, so all of
// these give nullopt.
std::optional<int> parseNumber(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The initial values hold for options not given. versionText is optional because an empty text is
// a valid body to serve, while main takes an empty exportFile or redirectTarget as not given.
struct Options {
  std::string exportFile, key, base, redirectTarget;
  std::optional<std::string> versionText;
  int port = kDefaultPort;
  Mode exportMode = Mode::Serve;
  Mode versionMode = Mode::Serve;
  int status = ServiceStandIn::kDefaultFixedStatus;
  int dripBytes = static_cast<int>(ServiceStandIn::kDefaultDripBytes);
  int dripMs = static_cast<int>(ServiceStandIn::kDefaultDripPause.count());
};

// Returns the options, or nothing after printing what was wrong.
std::optional<Options> parseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    // Past the help flags an option always takes one value, and the next argument is consumed as
    // that value even if it begins with dashes.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "mirolt-service: %s needs a value\n%s", argv[i], kUsage);
      return std::nullopt;
    }
    std::string_view value = argv[++i];
    // Runs after i has moved on to the value, so argv[i - 1] is the option and argv[i] its value.
    // The returned nullopt converts to the empty result of parseArguments.
    auto bad = [&] {
      std::fprintf(stderr, "mirolt-service: bad value for %s: %s\n%s", argv[i - 1], argv[i], kUsage);
      return std::nullopt;
    };
    if (flag == "--export") {
      options.exportFile = value;
    } else if (flag == "--key") {
      options.key = value;
    } else if (flag == "--version-text") {
      options.versionText = std::string(value);
    } else if (flag == "--base") {
      options.base = value;
    } else if (flag == "--redirect-to") {
      options.redirectTarget = value;
    } else if (flag == "--mode" || flag == "--export-mode" || flag == "--version-mode") {
      auto mode = parseMode(value);
      if (!mode) return bad();
      // --mode passes both tests and sets both routes. Options apply in order, so "--mode hang
      // --version-mode serve" hangs the export only, while the reverse order hangs both.
      if (flag != "--version-mode") options.exportMode = *mode;
      if (flag != "--export-mode") options.versionMode = *mode;
    } else if (flag == "--port" || flag == "--status" || flag == "--drip-bytes" || flag == "--drip-ms") {
      auto number = parseNumber(value);
      if (!number) return bad();
      (flag == "--port" ? options.port : flag == "--status" ? options.status
                                       : flag == "--drip-bytes" ? options.dripBytes : options.dripMs) = *number;
    } else {
      std::fprintf(stderr, "mirolt-service: unknown option %s\n%s", argv[i - 1], kUsage);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parseArguments(argc, argv);
  if (!options) return kUsageStatus;

  // The server accepts connections from here on, before the settings below are made; the address
  // is printed only after them. On the early returns the destructor stops the server.
  ServiceStandIn service(options->base, options->port);
  if (!service.Listening()) {
    std::fprintf(stderr, "mirolt-service: cannot listen on 127.0.0.1:%d\n", options->port);
    return 1;
  }
  if (!options->exportFile.empty() && !service.SetExportFile(options->exportFile)) {
    std::fprintf(stderr, "mirolt-service: cannot read %s\n", options->exportFile.c_str());
    return 1;
  }
  service.SetKey(options->key);
  if (options->versionText) service.SetVersionText(*options->versionText);
  service.SetMode(Route::Export, options->exportMode);
  service.SetMode(Route::Version, options->versionMode);
  service.SetFixedStatus(options->status);
  // parseNumber turns negative numbers away, so a number from the command line cannot wrap in the
  // cast to size_t. A piece size of 0 gets this far, and SetDrip raises it to 1.
  service.SetDrip(static_cast<size_t>(options->dripBytes), std::chrono::milliseconds(options->dripMs));
  if (!options->redirectTarget.empty()) service.SetRedirectTarget(options->redirectTarget);
  // The key is a secret: the request log names the path only.
  service.SetRequestObserver([](const mirolt::service::SeenRequest& request) {
    std::printf("%s %s\n", request.method.c_str(), request.path.c_str());
    // When stdout goes to a file or pipe it is usually fully buffered, and without the flush the
    // log would appear late.
    std::fflush(stdout);
  });

  std::printf("mirolt-service: listening on %s (set Workspace.Api to this address); Ctrl+C stops\n",
              service.Url().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!g_quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Releases requests that are still hanging or dripping and joins the server thread; the
  // destructor's own Stop() then returns at once.
  service.Stop();
  return 0;
}
