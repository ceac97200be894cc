#pragma once

// SVG pictures drawn with librsvg onto Cairo. A document's user units are pixels; a part is any
// element with an id (a named group), drawn where the document puts it. A document may draw parts
// of other files with <use href="FILE#ID"> (picture/svg_use.h): those parts are its own.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace picture {

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

class SvgDocument {
 public:
  // Null with a message when the file is missing or not an SVG document, or a file it uses is
  // missing or lacks the part it names.
  static std::unique_ptr<SvgDocument> Open(const std::string& path, std::string* error);
  // A document from its text (a changed copy of a file: `path` names it in messages and is where
  // what it refers to is found).
  static std::unique_ptr<SvgDocument> FromText(const std::string& text, const std::string& path,
                                               std::string* error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  double width() const { return width_; }
  double height() const { return height_; }
  bool hasPart(const std::string& id) const;
  // The whole document, or one part, in the context's current transformation.
  bool draw(cairo_t* cr, std::string* error) const;
  bool drawPart(cairo_t* cr, const std::string& id, std::string* error) const;
  // The part's outline box (strokes left out), in document pixels.
  bool partBox(const std::string& id, Box* box, std::string* error) const;
  // The other files it draws from, for the build's dependencies.
  const std::vector<std::string>& files() const { return files_; }

 private:
  explicit SvgDocument(void* handle, double width, double height, std::string path)
      : handle_(handle), width_(width), height_(height), path_(std::move(path)) {}
  void* handle_;
  double width_, height_;
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace picture
