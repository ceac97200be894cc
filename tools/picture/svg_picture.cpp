/*
 * Wraps a librsvg handle for one SVG document: opening it from a file or from text, then drawing
 * the whole document or one part, or measuring a part, each in a viewport of the document's own
 * pixel size. A file whose text holds "<use" goes through ResolveFileUses first, and the files it
 * names are kept in files_; other files are read by librsvg directly. Each new handle is sized,
 * and one without a positive pixel width and height is released and reported. The destructor
 * releases the handle.
 */
#include "picture/svg_picture.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <iterator>

#include "picture/svg_use.h"

namespace picture {
namespace {

// handle_ is held as a void*; each use casts it back here.
RsvgHandle* handleOf(void* p) {
  return static_cast<RsvgHandle*>(p);
}

// Takes over the error: its message is copied and the error freed; a null error gives "unknown
// error".
std::string messageOf(GError* e) {
  std::string text = e ? e->message : "unknown error";
  if (e) g_error_free(e);
  return text;
}

// Whether a handle read its document, and the document's size; the handle is let go if not.
bool sized(RsvgHandle* handle, GError* e, const std::string& path, double* width, double* height,
           std::string* error) {
  if (!handle) {
    *error = path + ": " + messageOf(e);
    return false;
  }
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height) || *width <= 0 ||
      *height <= 0) {
    *error = path + ": the document needs a width and a height in pixels";
    g_object_unref(handle);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::Open(const std::string& path, std::string* error) {
  // A document that uses no other file is read by librsvg as it is.
  if (std::ifstream in{path, std::ios::binary}) {
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.find("<use") != std::string::npos) return FromText(text, path, error);
  }
  GError* e = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &e);
  double w = 0, h = 0;
  if (!sized(handle, e, path, &w, &h, error)) return nullptr;
  return std::unique_ptr<SvgDocument>(new SvgDocument(handle, w, h, path));
}

std::unique_ptr<SvgDocument> SvgDocument::FromText(const std::string& text, const std::string& path,
                                                   std::string* error) {
  std::string resolved;
  std::vector<std::string> files;
  if (!ResolveFileUses(text, path, &resolved, &files, error)) return nullptr;
  GInputStream* stream = g_memory_input_stream_new_from_data(
      resolved.data(), static_cast<gssize>(resolved.size()), nullptr);
  // The path is the stream's base file, so relative references in the text resolve from the
  // document's own folder.
  GFile* base = g_file_new_for_path(path.c_str());
  GError* e = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &e);
  g_object_unref(base);
  g_object_unref(stream);
  double w = 0, h = 0;
  if (!sized(handle, e, path, &w, &h, error)) return nullptr;
  std::unique_ptr<SvgDocument> document(new SvgDocument(handle, w, h, path));
  // Only a document read from text records the files its uses named.
  document->files_ = std::move(files);
  return document;
}

SvgDocument::~SvgDocument() {
  g_object_unref(handleOf(handle_));
}

bool SvgDocument::hasPart(const std::string& id) const {
  return rsvg_handle_has_sub(handleOf(handle_), ("#" + id).c_str());
}

bool SvgDocument::draw(cairo_t* cr, std::string* error) const {
  // A viewport at the origin of the intrinsic size draws the document at its natural size in cr's
  // current user space.
  const RsvgRectangle viewport{0, 0, width_, height_};
  GError* e = nullptr;
  if (rsvg_handle_render_document(handleOf(handle_), cr, &viewport, &e)) return true;
  *error = path_ + ": " + messageOf(e);
  return false;
}

bool SvgDocument::drawPart(cairo_t* cr, const std::string& id, std::string* error) const {
  // Checked first, so a missing id gives a message naming the part.
  if (!hasPart(id)) {
    *error = path_ + ": no part '" + id + "'";
    return false;
  }
  const RsvgRectangle viewport{0, 0, width_, height_};
  GError* e = nullptr;
  // Only that element is drawn, where it lies in the whole document's viewport.
  if (rsvg_handle_render_layer(handleOf(handle_), cr, ("#" + id).c_str(), &viewport, &e))
    return true;
  *error = path_ + ": " + messageOf(e);
  return false;
}

bool SvgDocument::partBox(const std::string& id, Box* box, std::string* error) const {
  if (!hasPart(id)) {
    *error = path_ + ": no part '" + id + "'";
    return false;
  }
  const RsvgRectangle viewport{0, 0, width_, height_};
  RsvgRectangle ink, logical;
  GError* e = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(handleOf(handle_), ("#" + id).c_str(), &viewport, &ink,
                                          &logical, &e)) {
    *error = path_ + ": " + messageOf(e);
    return false;
  }
  *box = {logical.x, logical.y, logical.width, logical.height};
  return true;
}

}  // namespace picture
