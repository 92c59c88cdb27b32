#pragma once

#include "core/error.h"

#include <curl/curl.h>

namespace mirolt::core {

// The libcurl functions the program calls. libcurl and the TLS, directory and name libraries it
// brings are loaded when the first transfer needs them rather than when the process starts: they
// are the largest part of the start-up's dynamic linking, and the first frame needs none of them.
struct CurlLibrary {
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

// libcurl, loaded and globally set up on the first call (from any thread; callers racing it wait
// for it), the same table ever after. An error, also ever after, when the library is missing or
// lacks a function.
Result<const CurlLibrary*> Curl();

}  // namespace mirolt::core
