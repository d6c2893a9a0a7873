/*
 * Checks how a request URL becomes a store key, a content type and a body, against a small store
 * packed in memory. The fixture packs and parses that store anew for each of its tests, which then
 * call resolve or serve on it. The two tests outside the fixture cover a store with no landing
 * document and the percent-decoder by itself.
 */
#include "resolver.h"

#include <gtest/gtest.h>

#include "test_store.h"

namespace velort {
namespace {

using testing::make_store_bytes;
using testing::zip_with_entry;

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The keys are picked to force each lookup step: "/raznoryadka" has both a ".html" page and a
    // folder index, "/raskladka" only the folder index. Two pairs of entries hold equal text, so
    // these 14 keys need 12 blobs.
    bytes_ = make_store_bytes({
        {"/index.html", "<!doctype html><title>landing</title>"},
        {"/calc.html", "<!doctype html><title>calc</title>"},
        {"/calc.txt", "0:[\"calc payload\"]"},
        {"/calc/index.txt", "0:[\"calc payload\"]"},
        {"/raskladka/menu/generator.html", "<!doctype html>generator"},
        {"/raskladka/index.html", "<!doctype html>raskladka folder index"},
        {"/raznoryadka.html", "<!doctype html>roster"},
        {"/raznoryadka/index.html", "<!doctype html>time tracking"},
        {"/404.html", "<!doctype html>not found"},
        {"/_not-found.html", "<!doctype html>not found"},
        {"/raznoryadka/06-2026 .xlsx", zip_with_entry("xl/workbook.xml")},
        {"/Рапорт_на_компенсацию.docx", zip_with_entry("word/document.xml")},
        {"/favicon.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"/docs/pp150.pdf", "%PDF-1.4 ..."},
    });
    store_ = ContentStore::parse(bytes_);
    // A fatal failure here keeps the test body from running, so the tests may dereference store_
    // unchecked.
    ASSERT_TRUE(store_);
  }
  std::string key_of(std::string_view url) {
    auto r = resolve(*store_, url);
    return r ? r->key : "<none>";
  }
  // Declared before store_, so it is destroyed after it and the parsed image outlives the store.
  std::vector<std::uint8_t> bytes_;
  std::optional<ContentStore> store_;
};

TEST_F(ResolverTest, ResolvesRequestsToKeys) {
  // For example, "/calc//" loses one slash and becomes "/calc/"; neither that, "/calc/.html" nor
  // "/calc//index.html" is a key, so the landing document answers.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/calc", "/calc.html"},
      {"/calc/", "/calc.html"},
      {"/calc.html", "/calc.html"},
      {"/calc.txt", "/calc.txt"},
      {"/raskladka/menu/generator", "/raskladka/menu/generator.html"},
      {"/raskladka/menu/generator/", "/raskladka/menu/generator.html"},
      {"/raskladka/menu/generator?week=2#top", "/raskladka/menu/generator.html"},
      {"/raskladka/menu/generator/?a=/b#c?d", "/raskladka/menu/generator.html"},
      {"/raskladka/menu/generator#frag", "/raskladka/menu/generator.html"},
      {"/raskladka", "/raskladka/index.html"},  // folder index when no "<path>.html" exists
      {"/raznoryadka", "/raznoryadka.html"},    // "<path>.html" wins over the folder index
      {"/raznoryadka/index.html", "/raznoryadka/index.html"},
      {"/no/such/page", "/index.html"},
      {"/no/such/page/", "/index.html"},
      {"/assets/missing.js", "/index.html"},
      {"/404.html", "/404.html"},
      {"/raznoryadka/06-2026%20.xlsx", "/raznoryadka/06-2026 .xlsx"},
      {"/%D0%A0%D0%B0%D0%BF%D0%BE%D1%80%D1%82_%D0%BD%D0%B0_%D0%BA%D0%BE%D0%BC%D0%BF%D0%B5%D0%BD%D1%81%D0%B0%D1%86"
       "%D0%B8%D1%8E.docx",
       "/Рапорт_на_компенсацию.docx"},
      {"/%63alc", "/calc.html"},    // any byte may be percent-encoded
      {"/calc//", "/index.html"},   // only one trailing slash is dropped
      {"/../calc", "/index.html"},  // no key escapes the table: lookups are exact
      {"velort://app/calc?x=1", "/calc.html"},
      {"velort://app", "/index.html"},
      {"http://127.0.0.1:4000/raznoryadka/", "/raznoryadka.html"},
  };
  for (const auto& [url, key] : cases) EXPECT_EQ(key_of(url), key) << url;
}

TEST_F(ResolverTest, ServesBytesWithTheirType) {
  struct Case {
    std::string_view url, type;
  };
  // A request without an extension, such as "/calc", still has to come out as HTML.
  const Case cases[] = {
      {"/", "text/html"},
      {"/calc", "text/html"},
      {"/calc.txt", "text/plain"},
      {"/raznoryadka/06-2026%20.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {"/%D0%A0%D0%B0%D0%BF%D0%BE%D1%80%D1%82_%D0%BD%D0%B0_%D0%BA%D0%BE%D0%BC%D0%BF%D0%B5%D0%BD%D1%81%D0%B0%D1%86"
       "%D0%B8%D1%8E.docx",
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"/favicon.svg", "image/svg+xml"},  // its XML prolog does not make it text/xml
      {"/docs/pp150.pdf", "application/pdf"},
      // Typed from the request, not from the landing document that answers it.
      {"/assets/missing.js", "text/javascript"},
      {"/styles/missing.css?v=3", "text/css"},
  };
  for (const auto& c : cases) {
    auto resp = serve(*store_, c.url);
    ASSERT_TRUE(resp) << c.url;
    EXPECT_EQ(resp->status, 200);
    EXPECT_EQ(resp->content_type, c.type) << c.url;
  }
  // The loop above already asserted an answer for this URL, so the result is used unchecked. The
  // body is the landing page even though the type was JavaScript.
  auto landing = serve(*store_, "/assets/missing.js");
  EXPECT_EQ(std::string(landing->body.begin(), landing->body.end()), "<!doctype html><title>landing</title>");
}

TEST_F(ResolverTest, IdenticalFilesShareOneBlob) {
  auto a = resolve(*store_, "/404.html"), b = resolve(*store_, "/_not-found.html");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->blob, b->blob);
  EXPECT_EQ(serve(*store_, "/404.html")->body, serve(*store_, "/_not-found.html")->body);
  // Holds only while the fixture keeps at least one pair of files with equal contents.
  EXPECT_LT(store_->blob_count(), store_->key_count());
}

// "/elsewhere" needs the final fallback, which this store lacks, while "/calc" is answered by
// "/calc.html" before the fallback matters.
TEST(ResolverEdge, NoLandingDocumentMeansNoAnswer) {
  auto bytes = make_store_bytes({{"/calc.html", "x"}});
  auto store = ContentStore::parse(bytes);
  ASSERT_TRUE(store);
  EXPECT_FALSE(resolve(*store, "/elsewhere"));
  EXPECT_TRUE(resolve(*store, "/calc"));
}

TEST(PercentDecode, InvalidSequencesBecomeReplacementCharacters) {
  // The number of U+FFFD matters: a cut but so far valid prefix such as E2 82 gives one, while ED
  // A0 80 gives three, because A0 may not follow ED.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/a%20b", "/a b"},
      {"/%D0%9A", "/К"},
      {"/%D0", "/\uFFFD"},                    // truncated sequence
      {"/%FF%FEx", "/\uFFFD\uFFFDx"},         // bytes that never occur in UTF-8
      {"/%C0%AF", "/\uFFFD\uFFFD"},           // overlong "/"
      {"/%ED%A0%80", "/\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"/%E2%82", "/\uFFFD"},                 // cut three-byte sequence
      {"/%zz%4", "/%zz%4"},                   // not an escape: kept as it stands
      {"/100%", "/100%"},
      {"/%2F", "//"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode_utf8(in), out) << in;
}

}  // namespace
}  // namespace velort
