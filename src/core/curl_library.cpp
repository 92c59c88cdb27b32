#include "core/curl_library.h"

#include <QLibrary>

#include <mutex>

namespace mirolt::core {
namespace {

// The library the headers were built against: libcurl.so.4 (an ABI break changes the number),
// libcurl.4.dylib; Windows builds of curl name their DLL libcurl.dll.
QLibrary& curlLibrary() {
#ifdef Q_OS_WIN
  static QLibrary library(QStringLiteral("libcurl"));
#else
  static QLibrary library(QStringLiteral("curl"), 4);
#endif
  return library;
}

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function*& into) {
  into = reinterpret_cast<Function*>(library.resolve(name));
  return into != nullptr;
}

Result<const CurlLibrary*> load() {
  // Never unloaded: transfers may run until the process ends.
  QLibrary& library = curlLibrary();
  if (!library.load()) return Fail("cannot load libcurl: " + library.errorString().toStdString());
  static CurlLibrary curl{};
  CURLcode (*globalInit)(long) = nullptr;
  const bool complete = resolve(library, "curl_global_init", globalInit) &&
                        resolve(library, "curl_easy_init", curl.easyInit) &&
                        resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                        resolve(library, "curl_easy_perform", curl.easyPerform) &&
                        resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                        resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                        resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
                        resolve(library, "curl_slist_append", curl.slistAppend) &&
                        resolve(library, "curl_slist_free_all", curl.slistFreeAll);
  if (!complete) return Fail("cannot load libcurl: " + library.errorString().toStdString());
  // The global set-up is not safe to race; the once flag around this function rules that out.
  if (CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    return Fail(std::string("cannot set up libcurl: ") + curl.easyStrerror(code));
  }
  return &curl;
}

}  // namespace

Result<const CurlLibrary*> Curl() {
  static std::once_flag once;
  static Result<const CurlLibrary*> loaded = Fail("libcurl not loaded");
  std::call_once(once, [] { loaded = load(); });
  return loaded;
}

}  // namespace mirolt::core
