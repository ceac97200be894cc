/*
 * Turns a variable into a little-endian binary record and reads it back, either from a string
 * buffer or from a C file, through one shared reader. A record holds form, type, an 8-byte number,
 * clone count, first clone, count and binding; then name and text, each with a length prefix (-1
 * when absent); then the part count and the 16-bit parts. writeTo builds the bytes and write sends
 * them to a file, while readFrom and read both parse with readRecord through a Source that
 * supplies exact byte counts.
 */
#include <cstring>
#include <functional>

#include "script/variable.h"

namespace {

// Longest name or text a record may carry; scripts are shorter than 64 KB.
constexpr std::int32_t kMaxRecordText = 65536;

// The low byte comes first: 258 is written as 02 01 00 00, and -1 as four FF bytes.
void put32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void putText(std::string& out, const std::optional<std::string>& text) {
  if (!text) {
    put32(out, -1);
    return;
  }
  put32(out, static_cast<std::int32_t>(text->size()));
  out += *text;
}

// Reads n bytes into buffer; false at the end of the data.
using Source = std::function<bool(void* buffer, std::size_t n)>;

// Rebuilds the value from the low byte up, the inverse of put32.
bool get32(const Source& in, std::int32_t& v) {
  unsigned char b[4];
  if (!in(b, 4)) return false;
  v = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  return true;
}

// A length of -1 means the text is absent and leaves it unset. Any other negative length, or one
// above kMaxRecordText, rejects the record before any memory is allocated.
bool getText(const Source& in, std::optional<std::string>& text) {
  std::int32_t n;
  if (!get32(in, n)) return false;
  if (n == -1) return true;
  if (n < 0 || n > kMaxRecordText) return false;
  std::string s(static_cast<std::size_t>(n), '\0');
  if (n > 0 && !in(s.data(), s.size())) return false;
  text = std::move(s);
  return true;
}

// Every field is read and checked into locals first, and the variable changes only once the whole
// record has been read, so a short or malformed record leaves it as it was.
bool readRecord(YVariable& v, const Source& in) {
  std::int32_t form, type, cloneCount, firstClone, count, binding, partCount;
  unsigned char number[8];
  if (!get32(in, form) || !get32(in, type) || !in(number, 8) || !get32(in, cloneCount) ||
      !get32(in, firstClone) || !get32(in, count) || !get32(in, binding))
    return false;
  if (form < kYName || form > kYExpression || type < kYNone || type > kYReal) return false;
  std::optional<std::string> name, text;
  if (!getText(in, name) || !getText(in, text) || !get32(in, partCount)) return false;
  if (partCount < -1 || partCount > kMaxRecordText) return false;
  std::vector<std::int16_t> parts;
  for (std::int32_t i = 0; i < partCount; ++i) {
    unsigned char b[2];
    if (!in(b, 2)) return false;
    parts.push_back(static_cast<std::int16_t>(b[0] | (b[1] << 8)));
  }
  v.form = static_cast<YVT>(form);
  v.type = static_cast<YType>(type);
  double real;
  std::memcpy(&real, number, 8);
  std::int32_t integer;
  // The same 8 bytes hold either a double or, in their first 4, the integer; only the one that
  // matches the type is kept.
  std::memcpy(&integer, number, 4);
  v.real = type == kYReal ? real : 0;
  v.integer_ = type == kYInteger ? integer : 0;
  // An object cannot travel through a file: what was held is gone.
  if (v.type == kYObject) {
    v.type = kYNone;
    text.reset();
  }
  // NaN is the only value unequal to itself; it becomes 0.
  if (v.type == kYReal && !(v.real == v.real)) v.real = 0;
  v.object_ = nullptr;
  v.owns = false;
  v.cloneCount = cloneCount;
  v.firstClone = firstClone;
  v.count = count;
  // Any binding other than reference becomes ordinary, so predefined and temporary bindings are
  // never restored from data.
  v.binding = binding == kYReference ? kYReference : kYOrdinary;
  // An absent name or text, or a part count of -1, keeps what the variable already had.
  if (name) v.name = std::move(name);
  if (text) v.text = std::move(text);
  if (partCount != -1) v.parts = std::move(parts);
  // A slice always has its three entries, whatever the record says.
  if (v.form == kYSlice) v.parts.resize(3, -1);
  return true;
}

}  // namespace

void YVariable::writeTo(std::string& out) const {
  put32(out, form);
  put32(out, type);
  unsigned char number[8] = {};
  if (type == kYReal) std::memcpy(number, &real, 8);
  if (type == kYInteger) std::memcpy(number, &integer_, 4);
  out.append(reinterpret_cast<const char*>(number), 8);
  put32(out, cloneCount);
  put32(out, firstClone);
  put32(out, count);
  put32(out, binding);
  putText(out, name);
  putText(out, text);
  // A slice always writes its part count, even with no parts; other forms write -1 when they have
  // none.
  if (parts.empty() && form != kYSlice) {
    put32(out, -1);
  } else {
    put32(out, static_cast<std::int32_t>(parts.size()));
    for (std::int16_t p : parts) {
      out += static_cast<char>(p & 0xFF);
      out += static_cast<char>((p >> 8) & 0xFF);
    }
  }
}

// pos advances only when the whole record has been read, so a failure leaves it at the start of
// the record.
bool YVariable::readFrom(const std::string& data, std::size_t& pos) {
  std::size_t at = pos;
  const Source in = [&data, &at](void* buffer, std::size_t n) {
    // All the needed bytes must remain, or nothing is copied; at never passes the data's size, so
    // the subtraction cannot wrap.
    if (data.size() - at < n) return false;
    std::memcpy(buffer, data.data() + at, n);
    at += n;
    return true;
  };
  if (!readRecord(*this, in)) return false;
  pos = at;
  return true;
}

void YVariable::write(std::FILE* file) const {
  std::string out;
  writeTo(out);
  std::fwrite(out.data(), 1, out.size(), file);
}

// Bytes already taken from the file stay taken when the record fails.
bool YVariable::read(std::FILE* file) {
  const Source in = [file](void* buffer, std::size_t n) {
    return std::fread(buffer, 1, n, file) == n;
  };
  return readRecord(*this, in);
}
