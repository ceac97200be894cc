/*
 * Rewrites the start tags of elements named by id in SVG text so that librsvg shows, hides or
 * moves them, and reads whether a tag hides its element. findPart scans the text tag by tag,
 * skipping comments and declarations and counting depth, and readTag splits a start tag into
 * attribute spans. ChangeParts then rebuilds that one tag from the kept spans plus a new style and
 * transform, and splices it back. Each change searches the text as already rewritten by the
 * changes before it, and the Move helpers build and compose the matrices that MovePart carries.
 */
#include "picture/svg_edit.h"

#include <cmath>
#include <cstdio>

namespace picture {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// The span lets an unchanged attribute be copied back exactly as written, quotes and all.
struct Attribute {
  std::string name, value;
  std::size_t begin = 0, end = 0;  // from the name to the closing quote
};

struct Tag {
  std::size_t begin = 0;     // its '<'
  std::size_t name_end = 0;  // after its element name
  std::size_t close = 0;     // its "/>" or ">"
  std::size_t end = 0;       // after its '>'
  int depth = 0;             // elements open around it: 0 for the root
  std::vector<Attribute> attributes;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The start tag whose '<' is at `at`.
bool readTag(const std::string& text, std::size_t at, Tag* tag) {
  // The element name runs to the first space, '>' or '/'; for "<g id='a'>" name_end is the space
  // after g.
  std::size_t i = at + 1;
  while (i < text.size() && !isSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
  tag->begin = at;
  tag->name_end = i;
  for (;;) {
    while (i < text.size() && isSpace(text[i])) ++i;
    // Text that ends inside the tag leaves it unreadable.
    if (i >= text.size()) return false;
    // The tag's closer is kept at close so the rewritten tag ends the same way, with end one past
    // its '>'.
    if (text[i] == '>' || text.compare(i, 2, "/>") == 0) {
      tag->close = i;
      tag->end = text.find('>', i) + 1;
      return true;
    }
    Attribute a;
    a.begin = i;
    while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
    a.name = text.substr(a.begin, i - a.begin);
    while (i < text.size() && isSpace(text[i])) ++i;
    // Each attribute needs '=' and a quoted value; a bare attribute name makes the tag unreadable.
    if (i >= text.size() || text[i] != '=') return false;
    for (++i; i < text.size() && isSpace(text[i]);) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
    // The value runs to the next quote of the same kind, so an apostrophe inside double quotes
    // stays part of it.
    const std::size_t quote = text.find(text[i], i + 1);
    if (quote == std::string::npos) return false;
    a.value = text.substr(i + 1, quote - i - 1);
    a.end = i = quote + 1;
    tag->attributes.push_back(std::move(a));
  }
}

// The start tag of the element whose id is `id`; comments, processing instructions, CDATA and
// declarations are passed over.
bool findPart(const std::string& text, const std::string& id, Tag* found, std::string* error) {
  static const struct {
    const char *open, *close;
  } kSkipped[] = {{"<!--", "-->"}, {"<?", "?>"}, {"<![CDATA[", "]]>"}, {"<!", ">"}};
  int depth = 0;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    bool skipped = false;
    for (const auto& s : kSkipped)
      if (!skipped && text.compare(at, std::char_traits<char>::length(s.open), s.open) == 0) {
        const std::size_t end = text.find(s.close, at);
        // An unclosed comment or declaration runs to the end of the text.
        at = end == std::string::npos ? text.size() : end + std::char_traits<char>::length(s.close);
        skipped = true;
      }
    if (skipped) continue;
    // A closing tag ends an element; the scan goes on from its '>'.
    if (text.compare(at, 2, "</") == 0) {
      --depth;
      at = text.find('>', at);
      continue;
    }
    Tag tag;
    if (!readTag(text, at, &tag)) {
      *error = "cannot read the tag at byte " + std::to_string(at);
      return false;
    }
    tag.depth = depth;
    // Only a tag closed by '>' opens an element, so the root is at depth 0 and its children at 1;
    // a self-closed tag leaves the depth as it is.
    if (text[tag.close] == '>') ++depth;
    at = tag.end;
    // The first tag in the text with the id wins; later ones with the same id are never reached.
    for (const Attribute& a : tag.attributes)
      if (a.name == "id" && a.value == id) {
        *found = std::move(tag);
        return true;
      }
  }
  *error = "no part '" + id + "'";
  return false;
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") + 1 - first);
}

struct Declaration {
  std::string text, property, value;
};

// Splits a style at ';', keeping each declaration's raw text: "fill:red; display:none" gives
// fill/red and display/none. Empty pieces, as after a trailing ';', are dropped.
std::vector<Declaration> declarations(const std::string& style) {
  std::vector<Declaration> out;
  for (std::size_t from = 0; from <= style.size();) {
    std::size_t end = style.find(';', from);
    if (end == std::string::npos) end = style.size();
    Declaration d;
    d.text = style.substr(from, end - from);
    const std::size_t colon = d.text.find(':');
    d.property = trimmed(d.text.substr(0, colon));
    if (colon != std::string::npos) d.value = trimmed(d.text.substr(colon + 1));
    if (!d.property.empty()) out.push_back(std::move(d));
    from = end + 1;
  }
  return out;
}

std::string withoutDisplay(const std::string& style) {
  std::string kept;
  for (const Declaration& d : declarations(style))
    if (d.property != "display") kept += (kept.empty() ? "" : ";") + d.text;
  return kept;
}

// The display that a style gives, or "" when it gives none.
std::string displayOf(const std::string& style) {
  // The last display declaration is the one kept.
  std::string display;
  for (const Declaration& d : declarations(style))
    if (d.property == "display") display = d.value;
  return display;
}

std::string quoted(const std::string& value) {
  // Double quotes, unless the value holds one.
  const char q = value.find('"') == std::string::npos ? '"' : '\'';
  return q + value + q;
}

std::string matrixText(const Move& m) {
  char text[200];
  std::snprintf(text, sizeof text, "matrix(%.9g %.9g %.9g %.9g %.9g %.9g)", m.a, m.b, m.c, m.d, m.e,
                m.f);
  return text;
}

}  // namespace

// The shift puts (x, y) back on itself: 90 degrees about (10, 0) gives c 0, s 1, e 10, f -10, and
// (10, 0) maps to (0·10 − 1·0 + 10, 1·10 + 0 − 10) = (10, 0).
Move TurnAbout(double degrees, double x, double y) {
  const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  return {c, s, -s, c, x - c * x + s * y, y - s * x - c * y};
}

// Keeps (x, y) fixed: sx 2 about x 5 gives e −5, and 5 maps to 2·5 − 5 = 5.
Move ScaleAbout(double sx, double sy, double x, double y) {
  return {sx, 0, 0, sy, x - sx * x, y - sy * y};
}

Move Shift(double dx, double dy) {
  return {1, 0, 0, 1, dx, dy};
}

// The product t·f, so f acts on the point first: Shift(1, 0) then ScaleAbout(2, 2, 0, 0) sends x 0
// to 2.
Move Then(const Move& f, const Move& t) {
  return {t.a * f.a + t.c * f.b, t.b * f.a + t.d * f.b,       t.a * f.c + t.c * f.d,
          t.b * f.c + t.d * f.d, t.a * f.e + t.c * f.f + t.e, t.b * f.e + t.d * f.f + t.f};
}

PartChange ShowPart(const std::string& id, bool shown) {
  PartChange change;
  change.id = id;
  change.shown = shown ? Shown::kShown : Shown::kHidden;
  return change;
}

PartChange MovePart(const std::string& id, const Move& move) {
  PartChange change;
  change.id = id;
  change.move = move;
  change.moved = true;
  return change;
}

bool ChangeParts(const std::string& text, const std::vector<PartChange>& changes, std::string* out,
                 std::string* error) {
  *out = text;
  for (const PartChange& change : changes) {
    Tag tag;
    if (!findPart(*out, change.id, &tag, error)) return false;
    // Only a child of the root may be moved, so that the matrix is in the document's user units.
    if (change.moved && tag.depth != 1) {
      *error = "the moved part '" + change.id + "' should stand at the top of the document";
      return false;
    }
    // True for kShown and kHidden alike: either one drops whatever display the tag had, so kShown
    // shows a part by removing what hid it.
    const bool showing = change.shown != Shown::kAsWritten;
    std::string rewritten = out->substr(tag.begin, tag.name_end - tag.begin);
    std::string style, transform;
    for (const Attribute& a : tag.attributes) {
      if (showing && a.name == "display") continue;
      if (showing && a.name == "style") {
        style = withoutDisplay(a.value);
        continue;
      }
      // The part's own transform is set aside, to be written after the new matrix.
      if (change.moved && a.name == "transform") {
        transform = a.value;
        continue;
      }
      rewritten += " " + out->substr(a.begin, a.end - a.begin);
    }
    // Hiding appends display:none after the style's other declarations.
    if (change.shown == Shown::kHidden)
      style += (style.empty() ? "" : ";") + std::string("display:none");
    // A style left empty is left out altogether.
    if (!style.empty()) rewritten += " style=" + quoted(style);
    if (change.moved)
      rewritten += " transform=" + quoted(matrixText(change.move) + " " + transform);
    rewritten += out->substr(tag.close, tag.end - tag.close);
    // Splicing shifts every later offset, which is why each change searches again in the rewritten
    // text.
    out->replace(tag.begin, tag.end - tag.begin, rewritten);
  }
  return true;
}

bool PartHidden(const std::string& text, const std::string& id, bool* hidden, std::string* error) {
  Tag tag;
  if (!findPart(text, id, &tag, error)) return false;
  // A style's display wins over the attribute's.
  std::string attribute, styled;
  for (const Attribute& a : tag.attributes) {
    if (a.name == "display") attribute = trimmed(a.value);
    if (a.name == "style") styled = displayOf(a.value);
  }
  *hidden = (styled.empty() ? attribute : styled) == "none";
  return true;
}

}  // namespace picture
