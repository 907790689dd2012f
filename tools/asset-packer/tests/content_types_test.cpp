/*
 * A table of request paths and the content type each must get, including the fallback for names
 * without a known extension.
 */
#include "content_types.h"

#include <gtest/gtest.h>

namespace pantrova::packer {
namespace {

TEST(ContentTypes, ByExtension) {
  struct Case {
    const char* path;
    const char* contentType;
  };
  // Besides the common types, LOGO.PNG shows that case is ignored, and archive.tar.gz that only
  // the part after the last dot counts: "gz" is not in the table, so it falls back.
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-Bwpm8_xO.js", "text/javascript; charset=utf-8"},
      {"/assets/index-1a2b.css", "text/css; charset=utf-8"},
      // instantiateStreaming refuses the engine under any other type
      {"/assets/engine-C3jK8q8v.wasm", "application/wasm"},
      {"/fonts/inter-latin.woff2", "font/woff2"},
      {"/brand/favicon-32.png", "image/png"},
      {"/brand/mark.svg", "image/svg+xml"},
      {"/manifest.json", "application/json"},
      {"/favicon.ico", "image/x-icon"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/brand/LOGO.PNG", "image/png"},
      {"/archive.tar.gz", "application/octet-stream"},
      {"/LICENSE", "application/octet-stream"},
      {"/v1.2/README", "application/octet-stream"},  // a dot in a folder is no extension
  };
  for (const Case& c : cases) {
    // Names the path in a failure message, since the cases share one assertion.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(contentTypeFor(c.path), c.contentType);
  }
}

}  // namespace
}  // namespace pantrova::packer
