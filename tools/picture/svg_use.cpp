/*
 * Rewrites an SVG document's text so that each <use> naming another file's part becomes a group
 * holding a copy of that part, parsing with libxml2 and writing the changed tree back out as text.
 * ResolveFileUses makes a Resolver, whose resolve passes text without "<use" straight through, and
 * otherwise collects the external uses and every id before handing each use to replace. replace
 * asks load for the used file, which reads it, resolves that file's own uses through resolve and
 * caches the parsed result, while stack_ holds the files still being resolved so that a cycle is
 * reported. Each copy gets its file's <defs> and ancestor context, one combined transform, renamed
 * ids and, where the use scales it, divided outline widths.
 */
#include "picture/svg_use.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "picture/json_file.h"
#include "picture/svg_edit.h"

namespace picture {
namespace {

constexpr const char* kXlink = "http://www.w3.org/1999/xlink";
// Converts the degrees of skewX and skewY into the radians that std::tan takes.
constexpr double kDegree = 3.14159265358979323846 / 180;

// Deleter for Doc, so a parsed document is freed with xmlFreeDoc on every return path, early
// failures included.
struct FreeDoc {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, FreeDoc>;

// libxml2 takes unsigned-char strings; this reinterprets a C string in place without copying it.
const xmlChar* xml(const char* s) {
  return reinterpret_cast<const xmlChar*>(s);
}

// A null libxml string reads as "", so a missing attribute and an empty one look alike to every
// caller.
std::string text(const xmlChar* s) {
  return s ? reinterpret_cast<const char*>(s) : "";
}

// Only element nodes match; text and comment nodes never do, whatever their name.
bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && text(node->name) == name;
}

// The attribute's value with entities substituted (the third argument 1); libxml's copy is freed
// once converted.
std::string valueOf(const xmlAttr* a) {
  xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
  std::string s = text(v);
  xmlFree(v);
  return s;
}

// Reads only an attribute without a namespace, so xlink:href is not found here; "" when the
// attribute is absent.
std::string attribute(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetNoNsProp(node, xml(name));
  std::string s = text(v);
  xmlFree(v);
  return s;
}

// The node's href, as SVG 2 writes it or as SVG 1.1 does (xlink:href).
std::string hrefOf(xmlNode* node) {
  // The unprefixed href is tried first, so when an element has both forms the SVG 2 one wins.
  std::string href = attribute(node, "href");
  if (href.empty()) {
    xmlChar* v = xmlGetNsProp(node, xml("href"), xml(kXlink));
    href = text(v);
    xmlFree(v);
  }
  return href;
}

// An href without a namespace or in the XLink namespace counts; an href in any other namespace
// does not.
bool isHref(const xmlAttr* a) {
  return text(a->name) == "href" && (!a->ns || text(a->ns->href) == kXlink);
}

// Pre-order, depth first: `visit` sees a parent before its children, then its later siblings.
// `n->next` is read after the visit, so a visit may change attributes but must not unlink `n`.
void eachElement(xmlNode* first, const std::function<void(xmlNode*)>& visit) {
  for (xmlNode* n = first; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) {
      visit(n);
      eachElement(n->children, visit);
    }
}

// xmlCtxtReadMemory takes an int length, hence the size check. NONET forbids network fetches;
// NOERROR and NOWARNING keep libxml from printing, and the last error is read from the context
// instead.
Doc parse(const std::string& source, const std::string& path, std::string* error) {
  if (source.size() > INT_MAX) {
    *error = path + ": too large";
    return nullptr;
  }
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    *error = path + ": out of memory";
    return nullptr;
  }
  Doc doc(xmlCtxtReadMemory(context, source.data(), static_cast<int>(source.size()), path.c_str(),
                            nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* e = xmlCtxtGetLastError(context);
    // Trailing newlines and spaces are trimmed so the message fits one line, and a known line
    // number is added, giving for example "shed.svg:12: " followed by the reason.
    std::string why = e && e->message ? e->message : "not an XML document";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    *error = path + (e && e->line > 0 ? ":" + std::to_string(e->line) : "") + ": " + why;
  }
  // The context is freed on success and failure alike; the returned Doc does not depend on it.
  xmlFreeParserCtxt(context);
  return doc;
}

// An SVG transform list as one move; false for one that cannot be read.
bool readTransform(const std::string& list, Move* move) {
  *move = Move{};
  // `i` is the read position; `skip` passes the whitespace and commas that may separate transform
  // functions.
  std::size_t i = 0;
  const auto skip = [&] {
    while (i < list.size() && (std::isspace(static_cast<unsigned char>(list[i])) || list[i] == ','))
      ++i;
  };
  for (skip(); i < list.size(); skip()) {
    // Each function runs from `i` to the next ')'; a missing bracket, or a ')' before the '(',
    // makes the list unreadable.
    const std::size_t open = list.find('(', i), close = list.find(')', i);
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string name = list.substr(i, open - i);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    std::vector<double> n;
    const std::string args = list.substr(open + 1, close - open - 1);
    // Arguments are read with strtod; spaces and commas between them are skipped and any other
    // unreadable character fails, so "translate(60 180)" gives n = {60, 180}.
    for (const char* p = args.c_str(); *p;) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      if (end == p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ',') return false;
        ++p;
        continue;
      }
      n.push_back(v);
      p = end;
    }
    Move step;
    // The argument count picks the form: translate takes 1 or 2 (y defaults to 0), scale 1 or 2 (y
    // defaults to x), rotate 1 or 3 (the centre defaults to the origin); any other name or count
    // fails.
    const std::size_t k = n.size();
    if (name == "matrix" && k == 6)
      step = {n[0], n[1], n[2], n[3], n[4], n[5]};
    else if (name == "translate" && (k == 1 || k == 2))
      step = Shift(n[0], k == 2 ? n[1] : 0);
    else if (name == "scale" && (k == 1 || k == 2))
      step = ScaleAbout(n[0], k == 2 ? n[1] : n[0], 0, 0);
    else if (name == "rotate" && (k == 1 || k == 3))
      step = TurnAbout(n[0], k == 3 ? n[1] : 0, k == 3 ? n[2] : 0);
    else if (name == "skewX" && k == 1)
      step = {1, 0, std::tan(n[0] * kDegree), 1, 0, 0};
    else if (name == "skewY" && k == 1)
      step = {1, std::tan(n[0] * kDegree), 0, 1, 0, 0};
    else
      return false;
    // The list's later steps act first on a point.
    *move = Then(step, *move);
    // With "translate(60 180) scale(0.4)" the point (10, 10) is scaled to (4, 4), then shifted to
    // (64, 184).
    i = close + 1;
  }
  // An empty or all-blank list also succeeds, leaving the Move{} set at the start.
  return true;
}

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.6g", v);
  return s;
}

// A stroke width divided by `scale` when it is thin enough for an outline (a plain or px number
// up to kOutlineWidth); "" when it stays.
std::string outlineWidth(const std::string& value, double scale) {
  // With scale 0.4, "2px" becomes "5px" and "1" becomes "2.5"; "4" is too wide, "0.5em" has
  // another unit and "abc" is no number, so each gives "". Exactly kOutlineWidth still counts as
  // an outline.
  const char* begin = value.c_str();
  char* end = nullptr;
  const double width = std::strtod(begin, &end);
  if (end == begin || width > kOutlineWidth) return "";
  std::string unit = end;
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (!unit.empty() && unit != "px") return "";
  return number(width / scale) + unit;
}

// The style with its stroke width set to `width`.
std::string dividedStyle(const std::string& style, const std::string& width) {
  // Splits at ';' and replaces every stroke-width declaration, dropping empty ones:
  // "fill:red;;stroke-width: 2;" with width "5" becomes "fill:red;stroke-width:5". Running to from
  // == size reads the text after the last ';'.
  std::string out;
  for (std::size_t from = 0; from <= style.size();) {
    std::size_t end = style.find(';', from);
    if (end == std::string::npos) end = style.size();
    std::string declaration = style.substr(from, end - from);
    const std::size_t colon = declaration.find(':');
    std::string property = declaration.substr(0, colon);
    property.erase(0, property.find_first_not_of(" \t\r\n"));
    property.erase(property.find_last_not_of(" \t\r\n") + 1);
    if (colon != std::string::npos && property == "stroke-width")
      declaration = "stroke-width:" + width;
    if (!declaration.empty()) out += (out.empty() ? "" : ";") + declaration;
    from = end + 1;
  }
  return out;
}

// Every "url(#id)" in a value, each given to `change`, which may rewrite its id.
std::string eachUrl(const std::string& value, const std::function<void(std::string*)>& change) {
  // In "fill:url(#g);stroke:url('x.svg#k')" only "g" reaches `change`; the second url is copied
  // unchanged. Spaces and quotes round the id are trimmed, and a changed or unchanged local url is
  // rewritten as plain url(#id). An unclosed "url(" ends the scan and the rest is copied as it is.
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = value.find("url("); at != std::string::npos;
       at = value.find("url(", from)) {
    const std::size_t close = value.find(')', at);
    if (close == std::string::npos) break;
    std::string inside = value.substr(at + 4, close - at - 4);
    inside.erase(0, inside.find_first_not_of(" \t'\""));
    inside.erase(inside.find_last_not_of(" \t'\"") + 1);
    out += value.substr(from, at - from);
    if (!inside.empty() && inside[0] == '#') {
      std::string id = inside.substr(1);
      change(&id);
      out += "url(#" + id + ")";
    } else {
      out += value.substr(at, close + 1 - at);
    }
    from = close + 1;
  }
  // Appends the text after the last url(...), or the whole value when there was none.
  return out + value.substr(std::min(from, value.size()));
}

// Every id that an element's attributes refer to (url(#id), href="#id"), each given to `change`.
void eachReference(xmlNode* node, const std::function<void(std::string*)>& change) {
  // An attribute is rewritten only when its text actually changed, so untouched attributes keep
  // their original form; an href to another file (no leading '#') without "url(" is left alone.
  for (xmlAttr* a = node->properties; a; a = a->next) {
    const std::string value = valueOf(a);
    std::string changed;
    if (isHref(a) && !value.empty() && value[0] == '#') {
      std::string id = value.substr(1);
      change(&id);
      changed = "#" + id;
    } else if (value.find("url(") != std::string::npos) {
      changed = eachUrl(value, change);
    } else {
      continue;
    }
    if (changed != value) xmlSetNsProp(node, a->ns, a->name, xml(changed.c_str()));
  }
}

// A presentation property as the element itself sets it, in its style (which wins) or as an
// attribute; "" when it leaves it to its parent.
std::string ownProperty(xmlNode* node, const std::string& property) {
  // The style is read after the attribute and its last matching declaration wins, so stroke="red"
  // with style="stroke: blue ;stroke:green" gives "green". The value is trimmed of whitespace.
  std::string value = attribute(node, property.c_str());
  const std::string style = attribute(node, "style");
  for (std::size_t from = 0; from < style.size();) {
    std::size_t end = style.find(';', from);
    if (end == std::string::npos) end = style.size();
    const std::string declaration = style.substr(from, end - from);
    const std::size_t colon = declaration.find(':');
    std::string name = declaration.substr(0, colon);
    name.erase(0, name.find_first_not_of(" \t\r\n"));
    name.erase(name.find_last_not_of(" \t\r\n") + 1);
    if (colon != std::string::npos && name == property) {
      value = declaration.substr(colon + 1);
      value.erase(0, value.find_first_not_of(" \t\r\n"));
      value.erase(value.find_last_not_of(" \t\r\n") + 1);
    }
    from = end + 1;
  }
  return value;
}

// Compared case-insensitively, so "#2B1F17" matches; the same colour written another way, such as
// rgb(...), does not.
bool isOutlineColour(std::string colour) {
  for (char& c : colour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return colour == kOutlineColour;
}

// Sets the element's stroke width to `width` (as written in the drawing) divided by `scale`,
// in its style if the style sets one, else as an attribute.
void setStrokeWidth(xmlNode* node, const std::string& width) {
  // Writes `width` exactly as given: the callers pass it already divided, or as written. A style
  // that mentions stroke-width is edited in place, so the attribute would not override it.
  if (attribute(node, "style").find("stroke-width") != std::string::npos)
    xmlSetProp(node, xml("style"), xml(dividedStyle(attribute(node, "style"), width).c_str()));
  else
    xmlSetProp(node, xml("stroke-width"), xml(width.c_str()));
}

// Walks the drawing as its strokes inherit: the stroke colour, the width as the drawing writes
// it, and whether the width in force is divided. An outline (the outline colour, at most
// kOutlineWidth) gets its width divided; a line of another colour under a divided width gets the
// width as written back, so a coloured line over a wide dark one (a double line) scales with it.
void divideOutlines(xmlNode* node, const std::string& stroke, const std::string& written,
                    bool divided, double scale) {
  // Text and comment nodes carry no stroke and are skipped.
  if (node->type != XML_ELEMENT_NODE) return;
  const std::string own_stroke = ownProperty(node, "stroke"),
                    own_width = ownProperty(node, "stroke-width");
  // Colour and width are inherited when the element does not set them; with nothing set anywhere
  // the width is SVG's default of 1.
  const std::string colour = own_stroke.empty() ? stroke : own_stroke;
  const std::string width = !own_width.empty() ? own_width : !written.empty() ? written : "1";
  const std::string thinner = outlineWidth(width, scale);
  // An outline needs both the outline colour and a width that outlineWidth accepts; its result is
  // also the divided width to write.
  const bool outline = isOutlineColour(colour) && !thinner.empty();
  // An outline sets its divided width when it has its own width, or when its inherited width was
  // not yet divided; a child inheriting an already divided outline width needs nothing. With scale
  // 0.5 and a group of width 2 in the outline colour, the group gets "4".
  if (outline && (!own_width.empty() || !divided)) setStrokeWidth(node, thinner);
  // A non-outline element under a divided width gets the written width back: a red child of that
  // group gets "2", so it scales with the drawing. Its children then see `divided` false, since
  // `outline` is what is passed down.
  if (!outline && own_width.empty() && divided) setStrokeWidth(node, width);
  for (xmlNode* child = node->children; child; child = child->next)
    divideOutlines(child, colour, width, outline, scale);
}

// The first element in document order whose id equals `id` exactly, the root included; null when
// none does.
xmlNode* elementWithId(xmlNode* root, const std::string& id) {
  xmlNode* found = nullptr;
  eachElement(root, [&](xmlNode* n) {
    if (!found && attribute(n, "id") == id) found = n;
  });
  return found;
}

// Expands external uses, owning the documents it has read while borrowing the caller's file list
// and error string for its whole life.
class Resolver {
 public:
  Resolver(std::vector<std::string>* files, std::string* error) : files_(files), error_(error) {}

  bool resolve(const std::string& source, const std::string& path, std::string* out) {
    // A plain text search avoids parsing documents that contain no "<use" at all.
    if (source.find("<use") == std::string::npos) {
      *out = source;
      return true;
    }
    Doc doc = parse(source, path, error_);
    if (!doc) return false;
    std::vector<xmlNode*> uses;
    std::set<std::string> ids;
    // Uses are collected before any is replaced, since replacing changes the tree being walked.
    // Hrefs starting with '#' are local references and stay for librsvg; all ids are gathered so
    // that copies can avoid them.
    eachElement(xmlDocGetRootElement(doc.get()), [&](xmlNode* n) {
      const std::string id = attribute(n, "id");
      if (!id.empty()) ids.insert(id);
      const std::string href = named(n, "use") ? hrefOf(n) : "";
      if (!href.empty() && href[0] != '#') uses.push_back(n);
    });
    // Without external uses the original text is returned unparsed, keeping its formatting.
    if (uses.empty()) {
      *out = source;
      return true;
    }
    // The path stays on the stack while its uses load, so a file reached again before it is
    // finished is reported as using itself.
    stack_.push_back(normal(path));
    for (xmlNode* use : uses)
      if (!replace(doc.get(), use, path, &ids)) return false;
    stack_.pop_back();
    xmlChar* dumped = nullptr;
    int size = 0;
    // The whole changed tree is written back as text, its XML declaration included.
    xmlDocDumpMemory(doc.get(), &dumped, &size);
    out->assign(reinterpret_cast<const char*>(dumped), static_cast<std::size_t>(size));
    xmlFree(dumped);
    return true;
  }

 private:
  // Purely lexical, so "a/../b.svg" and "b.svg" are one key in the stack and cache; the filesystem
  // is not consulted and links are not followed.
  static std::string normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
  }

  // Stores the message and returns false, so callers can write `return fail(...)`.
  bool fail(const std::string& why) {
    *error_ = why;
    return false;
  }

  // The file's document with its own uses resolved, read once.
  xmlDoc* load(const std::string& file, const std::string& user, const std::string& name) {
    // A file used more than once is read and resolved once; later uses copy from the cached tree.
    // A cached file is finished, so it can never also be on the stack.
    if (auto it = loaded_.find(file); it != loaded_.end()) return it->second.get();
    // The chain shows the whole loop, e.g. "a.svg -> b.svg -> a.svg".
    for (const std::string& open : stack_)
      if (open == file) {
        std::string chain;
        for (const std::string& s : stack_) chain += s + " -> ";
        fail(user + ": " + name + " uses itself (" + chain + file + ")");
        return nullptr;
      }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      fail(user + ": cannot read " + name + " (" + file + ")");
      return nullptr;
    }
    // The whole file is read as raw bytes.
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    std::string resolved;
    // The file's own uses are resolved first with the file as base path; resolve returns text, so
    // it is parsed again below.
    if (!resolve(source, file, &resolved)) return nullptr;
    Doc doc = parse(resolved, file, error_);
    if (!doc) return nullptr;
    bool listed = false;
    // Files are listed once each, in the order they finish loading, so a nested file appears
    // before the file that uses it.
    for (const std::string& f : *files_) listed = listed || f == file;
    if (!listed) files_->push_back(file);
    return (loaded_[file] = std::move(doc)).get();
  }

  // A new group in `doc` standing for the element: the file's <defs>, then its ancestors'
  // attributes and transforms (the root's as a group, without ids or sizes) round a copy of it.
  static xmlNode* copyWithContext(xmlDoc* doc, xmlNode* use, xmlNode* element) {
    // The group takes the use's namespace so it belongs to the same SVG namespace as the picture.
    xmlNode* group = xmlNewDocNode(doc, use->ns, xml("g"), nullptr);
    xmlNode* root = xmlDocGetRootElement(element->doc);
    for (xmlNode* n = root->children; n; n = n->next)
      if (named(n, "defs") && n != element) xmlAddChild(group, xmlDocCopyNode(n, doc, 1));
    std::vector<xmlNode*> ancestors;
    // Ancestors are gathered from the root downwards; the walk stops at the document node, which
    // is not an element.
    for (xmlNode* a = element->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
      ancestors.insert(ancestors.begin(), a);
    xmlNode* into = group;
    for (xmlNode* a : ancestors) {
      xmlNode* copy = xmlDocCopyNode(a, doc, 2);  // its attributes, not its children
      xmlNodeSetName(copy, xml("g"));
      // Ancestor ids are removed so that they cannot clash with the picture's, and the root's
      // canvas attributes are removed because they describe the file, not a group.
      xmlUnsetProp(copy, xml("id"));
      if (a == root)
        for (const char* size : {"width", "height", "viewBox", "version", "x", "y",
                                 "preserveAspectRatio", "baseProfile"})
          xmlUnsetProp(copy, xml(size));
      into = xmlAddChild(into, copy);
    }
    // The result is group > [defs copies, g(root) > g(…) > element copy].
    xmlAddChild(into, xmlDocCopyNode(element, doc, 1));
    return group;
  }

  // Splits the href at its first '#'; a name without a part, such as "shed.svg" or "shed.svg#", is
  // refused.
  bool replace(xmlDoc* doc, xmlNode* use, const std::string& path, std::set<std::string>* ids) {
    const std::string href = hrefOf(use);
    const std::size_t hash = href.find('#');
    if (hash == std::string::npos || hash + 1 == href.size())
      return fail(path + ": <use href=\"" + href + "\"> should name a part: FILE#ID");
    const std::string name = href.substr(0, hash), id = href.substr(hash + 1);
    // The name is taken relative to the using file through BesideFile and normalised to serve as
    // the cache key.
    xmlDoc* place = load(normal(BesideFile(path, name)), path, name);
    if (!place) return false;
    xmlNode* element = elementWithId(xmlDocGetRootElement(place), id);
    if (!element) return fail(path + ": " + name + " has no part '" + id + "'");

    Move move;
    const std::string transform = attribute(use, "transform");
    if (!readTransform(transform, &move))
      return fail(path + ": cannot read the transform \"" + transform + "\" of the use of " + href);
    // A missing or unreadable x or y reads as 0.
    const double x = std::atof(attribute(use, "x").c_str()),
                 y = std::atof(attribute(use, "y").c_str());
    // The x and y shift acts before the transform: with transform="scale(2)" and x="10", the point
    // (0, 0) goes to (10, 0), then to (20, 0).
    move = Then(Shift(x, y), move);

    xmlNode* group = copyWithContext(doc, use, element);
    // The group stands for the use: its attributes but what the copy replaces.
    static const std::set<std::string> kUseOnly = {"x", "y", "width", "height", "transform"};
    // The group keeps the use's id, class, style and other attributes; href and the unprefixed x,
    // y, width, height and transform are replaced by the copy and the matrix below.
    for (xmlAttr* p = use->properties; p; p = p->next)
      if (!isHref(p) && (p->ns || !kUseOnly.count(text(p->name))))
        xmlSetNsProp(group, p->ns, p->name, xml(valueOf(p).c_str()));
    // The transform is written only when the matrix differs exactly from the identity.
    if (move.a != 1 || move.b != 0 || move.c != 0 || move.d != 1 || move.e != 0 || move.f != 0)
      xmlSetProp(group, xml("transform"),
                 xml(("matrix(" + number(move.a) + " " + number(move.b) + " " + number(move.c) +
                      " " + number(move.d) + " " + number(move.e) + " " + number(move.f) + ")")
                         .c_str()));

    // Its ids, renamed where the picture has them already.
    std::set<std::string> inside;
    // Ids inside the copy, those of the copied <defs> included; the group's own id is not among
    // them.
    eachElement(group->children, [&](xmlNode* n) {
      const std::string i = attribute(n, "id");
      if (!i.empty()) inside.insert(i);
    });
    std::map<std::string, std::string> renamed;
    for (const std::string& i : inside) {
      std::string fresh = i;
      // A fresh name avoids every id already in the picture, including those added by earlier
      // uses, and the copy's other ids. With "door" in the picture and "door" and "door_2" in the
      // copy, "door" becomes "door_3" while "door_2" stays.
      for (int k = 2; ids->count(fresh) || (fresh != i && inside.count(fresh)); ++k)
        fresh = i + "_" + std::to_string(k);
      if (fresh != i) renamed[i] = fresh;
      ids->insert(fresh);
    }
    std::string outside;
    // References are checked against the original inside names before being renamed; `outside`
    // keeps the first one that points outside the copy.
    eachElement(group->children, [&](xmlNode* n) {
      const std::string i = attribute(n, "id");
      if (auto it = renamed.find(i); it != renamed.end())
        xmlSetProp(n, xml("id"), xml(it->second.c_str()));
      eachReference(n, [&](std::string* ref) {
        if (!inside.count(*ref) && outside.empty()) outside = *ref;
        if (auto it = renamed.find(*ref); it != renamed.end()) *ref = it->second;
      });
    });
    // The whole copy is discarded and the use stays in place; the error names the reference.
    if (!outside.empty()) {
      xmlFreeNode(group);
      return fail(path + ": " + href + " refers to '#" + outside +
                  "', which is neither inside it nor in the <defs> of " + name);
    }

    // The square root of the area factor: scale(0.4) gives det 0.16 and scale 0.4, while scale(2
    // 0.5) gives det 1 and leaves widths alone.
    const double scale = std::sqrt(std::fabs(move.a * move.d - move.b * move.c));
    // A collapsed transform (scale 0) and a scale within 1e-9 of 1 are left untouched. Each
    // top-level child, the <defs> copies included, starts from the use's own stroke and an unset
    // width.
    if (scale > 0 && std::fabs(scale - 1) > 1e-9)
      for (xmlNode* n = group->children; n; n = n->next)
        divideOutlines(n, ownProperty(use, "stroke"), "", false, scale);

    // The group takes the use's place in the tree; the detached use is then freed.
    xmlReplaceNode(use, group);
    xmlFreeNode(use);
    return true;
  }

  // The caller's list of files read, shared across nested loads.
  std::vector<std::string>* files_;
  std::string* error_;
  // Normalised paths of the files whose uses are still being resolved, outermost first.
  std::vector<std::string> stack_;
  // Resolved documents by normalised path, owned here; what is inserted into a picture is always a
  // copy.
  std::map<std::string, Doc> loaded_;
};

}  // namespace

// The list is cleared, so it holds only this call's files; each call gets a fresh Resolver, so
// nothing is cached between calls.
bool ResolveFileUses(const std::string& source, const std::string& path, std::string* out,
                     std::vector<std::string>* files, std::string* error) {
  files->clear();
  return Resolver(files, error).resolve(source, path, out);
}

}  // namespace picture
