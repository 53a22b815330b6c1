/*
 * Checks a theme XML text for well-formedness with a small recursive-descent Scanner and collects
 * each start element with its decoded attributes in document order. Scan runs Document, which
 * allows comments and processing instructions around exactly one root. Elem recurses into children
 * and appends each element before them, so parents precede descendants. Every broken rule throws
 * Malformed through Fail, and Scan turns that into an error string with no elements.
 */
#include "tests/resources/XmlScan.h"

#include <cctype>
#include <stdexcept>

namespace testing_xml {

const std::string* Element::Attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes)
    if (k == key) return &v;
  return nullptr;
}

namespace {

// Its own type, so Scan catches only scanner failures and lets other exceptions through.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::vector<Element> Document() {
    Misc();
    if (!Peek("<")) Fail("no root element");
    Elem();
    Misc();
    // "<A/><B/>" stops here: after A nothing skippable remains and pos_ still points at "<B/>".
    if (pos_ != text_.size()) Fail("content after the root element");
    return std::move(elements_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw Malformed(what + " at offset " + std::to_string(pos_));
  }
  // substr shortens near the end, so a pattern running past the text simply does not match.
  bool Peek(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  bool Take(std::string_view s) {
    if (!Peek(s)) return false;
    pos_ += s.size();
    return true;
  }
  void Expect(std::string_view s) {
    if (!Take(s)) Fail("expected '" + std::string(s) + "'");
  }
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  void SkipPast(std::string_view end) {
    std::size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) Fail("unterminated markup");
    pos_ = at + end.size();
  }

  // Whitespace, comments and processing instructions outside the root.
  void Misc() {
    for (;;) {
      SkipSpace();
      if (Take("<!--")) SkipPast("-->");
      else if (Take("<?")) SkipPast("?>");
      else return;
    }
  }

  std::string Name() {
    // "x-1" and "a.b" are names; "1x" and "-x" fail at the first character.
    auto start_char = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    auto name_char = [&](char c) {
      return start_char(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    };
    std::size_t start = pos_;
    if (pos_ >= text_.size() || !start_char(text_[pos_])) Fail("expected a name");
    while (pos_ < text_.size() && name_char(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // Character data up to one of the stop characters, with entities decoded.
  std::string Chars(std::string_view stops) {
    std::string out;
    while (pos_ < text_.size() && stops.find(text_[pos_]) == std::string_view::npos) {
      char c = text_[pos_];
      // Only reached when '<' is not a stop, that is inside attribute values: "<A x=\"<\"/>" fails
      // here.
      if (c == '<') Fail("'<' in character data");
      if (c != '&') {
        out += c;
        ++pos_;
        continue;
      }
      // Only these five entities; numeric references such as "&#38;" fail as unknown.
      static const std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool known = false;
      for (const auto& [entity, value] : kEntities)
        if (Take(entity)) {
          out += value;
          known = true;
          break;
        }
      if (!known) Fail("unknown entity");
    }
    return out;
  }

  void Elem() {
    Expect("<");
    Element e;
    e.name = Name();
    for (;;) {
      // Taken before SkipSpace: in x="1"y="2" pos_ sits on 'y' right after the quote, with no gap.
      bool spaced = pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]));
      SkipSpace();
      if (Peek("/>") || Peek(">")) break;
      if (!spaced) Fail("attributes must be separated by white space");
      std::string key = Name();
      if (e.Attribute(key)) Fail("attribute '" + key + "' given twice");
      SkipSpace();
      Expect("=");
      SkipSpace();
      if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) Fail("unquoted attribute value");
      // The opening quote becomes both the stop and the required closer, so a double-quoted value
      // may hold ' and the other way round.
      const char quote[] = {text_[pos_++], '\0'};
      std::string value = Chars(quote);
      Expect(quote);
      e.attributes.emplace_back(std::move(key), std::move(value));
    }
    // Copied before e is moved into elements_.
    std::string name = e.name;
    // Pushed before its children are scanned, which puts parents ahead of descendants.
    elements_.push_back(std::move(e));
    if (Take("/>")) return;
    Expect(">");
    for (;;) {
      // Text between children is decoded, to catch bad entities, and then dropped.
      Chars("<");
      if (Take("</")) break;
      if (Take("<!--")) SkipPast("-->");
      else if (Take("<?")) SkipPast("?>");
      else if (Peek("<")) Elem();
      else Fail("element '" + name + "' is not closed");
    }
    // "<A><B></A></B>" fails here inside B, whose end tag names A.
    if (Name() != name) Fail("end tag does not match '" + name + "'");
    SkipSpace();
    Expect(">");
  }

  // A view only: the text must outlive the Scanner, which lives only inside Scan.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Element> elements_;
};

}  // namespace

ScanResult Scan(std::string_view text) {
  try {
    return {"", Scanner(text).Document()};
  } catch (const Malformed& e) {
    return {e.what(), {}};
  }
}

}  // namespace testing_xml
