#pragma once

// Pictures made of drawings kept in other files: an element such as
//
//   <use id="far_shed" href="../places/shed.svg#shed" transform="translate(60 180) scale(0.4)"/>
//
// is replaced by a group holding that file's element (and the file's <defs>) before librsvg reads
// the document, so one drawing of a place serves every picture that shows it. librsvg follows
// such a reference only to a file in the same folder or below, and draws what it finds as a
// closed copy whose parts have no ids; here the parts keep their ids, so a scene or a rig draws
// them as the picture's own (a door that opens).
//
// The group stands where the <use> was, with its id, its transform (then its x and y) and its
// other attributes. Inside it, the element is drawn as its own file draws it: under the
// attributes and transforms of its ancestors there (the root's stroke colour and width, ...).
// An id that the picture already has is renamed with a suffix (_2, _3, ...), with what refers to
// it, so that a drawing used twice stays valid; the first use keeps its names.
//
// Outlines keep their width on screen: where the use scales its drawing, every outline (a stroke
// in the outline colour, #2b1f17, at most kOutlineWidth pixels wide) has its width divided by that
// scale (the square root of the transform's area factor). Other strokes are shapes (a path, a
// rail, a coloured line over a wide dark one) and scale with the drawing.
//
// A used file may use others in turn. The files read are listed for the build's dependencies.

#include <string>
#include <vector>

namespace picture {

constexpr double kOutlineWidth = 3;
constexpr const char* kOutlineColour = "#2b1f17";

// The text with every <use> of another file replaced; the text itself when it has none. `path`
// names the document in messages and is where relative file names start. Fails with a message
// naming the file for a missing file or part, a file that uses itself, text that is not XML, or
// a used part that refers to something outside it and its file's <defs>.
bool ResolveFileUses(const std::string& text, const std::string& path, std::string* out,
                     std::vector<std::string>* files, std::string* error);

}  // namespace picture
