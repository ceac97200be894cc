/*
 * Plays one decoded "ASEQ" resource as a trinket. Construction takes the bytes from a stream or a
 * locked resource and decodes them in place with OMAODecode. It then selects sequence 0 and shows
 * that sequence's first picture step. Every animation joins a shared clock. On each due tick,
 * trUpdate runs the command steps at the current position, shows the next picture and schedules
 * the following tick. Copies share the source bytes and the decoded data with the original, which
 * keeps ownership and frees them in its destructor. Static helpers splash a resource's first
 * picture onto a canvas and read a 256-colour palette.
 */
#include "trinket/animation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/sys.h"
#include "gfx/mem_canvas.h"
#include "res/istream.h"
#include "res/res_file.h"
#include "trinket/background.h"
#include "trinket/trinket_window.h"

namespace {

// Each palette record is three little-endian 16-bit colour components, so a palette needs 256 * 6
// = 1536 bytes.
constexpr int kPaletteRecord = 6;

}  // namespace

OMAnimation::OMAnimation(OMIStream* stream, int x, int y, OMTrinketWindow* window)
    : OMTrinket(window, kClipRect), stream_(stream) {
  std::uint8_t* bytes = nullptr;
  long size = 0;
  // With no stream, init receives null and 0, and the decode leaves the data empty: no sequences,
  // no pictures, box zero.
  if (stream_) {
    // Rewinds before getData so the whole stream is read from its start; getData's result is taken
    // as the byte count.
    stream_->setSrcOffset(0);
    size = stream_->getData();
    // The stream's buffer is the animation's working copy: it is decoded in place.
    bytes = const_cast<std::uint8_t*>(stream_->data());
  }
  init(x, y, bytes, size);
}

OMAnimation::OMAnimation(OMRes* res, int x, int y, OMTrinketWindow* window)
    : OMTrinket(window, kClipRect), res_(res) {
  void* bytes = nullptr;
  if (res_) res_->lock(&bytes);
  // A size is passed only when lock produced bytes, so a missing resource decodes to empty data.
  init(x, y, static_cast<std::uint8_t*>(bytes), bytes && res_ ? res_->size : 0);
}

OMAnimation::OMAnimation(const OMAnimation& other)
    : OMTrinket(other.window(), kClipRegion),
      playState_(other.playState_),
      position_(other.position_),
      steps_(other.steps_),
      stepTime_(other.stepTime_),
      nextTime_(other.nextTime_),
      currentPicture_(other.currentPicture_),
      shown_(other.shown_),
      shownStep_(other.shownStep_),
      initialPosition_(other.initialPosition_),
      isCopy_(1),
      tempSteps_(other.tempSteps_),
      res_(other.res_),
      stream_(other.stream_),
      data_(other.data_),
      sequence_(other.sequence_),
      drawDirection_(other.drawDirection_),
      lastPosition_(other.lastPosition_),
      size_(other.size_) {
  // A temporary sequence (sequence_ -1) lives in tempSteps_, and this copy holds its own vector.
  // steps_ must be repointed at that vector, or it would keep pointing into other's buffer.
  if (sequence_ == -1) steps_.steps = tempSteps_.data();
  repeatLink_.set(other.repeatLink_);
  pauseLink_.set(other.pauseLink_);
  soundCueLink_.set(other.soundCueLink_);
  copyStateFrom(other);
  // Joins the shared clock as init does for every built animation, so the copy is ticked too.
  baseClock().members >>= this;
}

OMAnimation::~OMAnimation() {
  // Leaves the clock first, so no later pass over its members reaches this object.
  baseClock().members -= this;
  // Only the original owns the stream and the resource; copies merely share them, so the original
  // must outlive every copy.
  if (!isCopy_) {
    delete stream_;
    if (res_) {
      res_->unlock();
      delete res_;
    }
  }
}

OMScriptableObject* OMAnimation::copy() const {
  auto* twin = new OMAnimation(*this);
  sobClone(twin);
  return twin;
}

OMAnimation::Clock& OMAnimation::baseClock() {
  // A function-local static built on first use and shared by all animations; clock() is virtual,
  // so a subclass may return another.
  static Clock clock;
  return clock;
}

OMAnimation::Clock& OMAnimation::clock() const {
  return baseClock();
}

void OMAnimation::fireLink(const OMLink* link) const {
  if (link) link->execute();
}

// The order matters: decoding must precede setSequence, which reads numSequences, and
// setInitState, which reads the steps.
void OMAnimation::init(int x, int y, std::uint8_t* bytes, long size) {
  baseClock().members >>= this;
  trSetDirtyState(kClean);
  OMAODecode(data_, bytes, size);
  setSequence(0);
  // Ticks between steps. For example, a rate of 12 gives 60 / 12 = 5; a zero or negative rate
  // falls back to 10.
  stepTime_ = data_.frameRate > 0 ? 60 / data_.frameRate : 10;
  setInitState(x, y);
}

void OMAnimation::computeLastPosition() {
  // Ends at the first end step, else at the last index, and at 0 for an empty list. For example,
  // cels 5, 8, -4, -1 give 3.
  lastPosition_ = steps_.count > 0 ? steps_.count - 1 : 0;
  for (int i = 0; i < steps_.count; ++i) {
    if (steps_.at(i).cel == kAOEnd) {
      lastPosition_ = i;
      break;
    }
  }
}

void OMAnimation::setSequence(int n) {
  // An out-of-range n keeps the current sequence and position, though lastPosition_ is still
  // recomputed.
  if (n >= 0 && n < data_.numSequences) {
    tempSteps_.clear();
    sequence_ = n;
    steps_ = data_.sequences[static_cast<std::size_t>(n)];
    position_ = 0;
  }
  computeLastPosition();
}

void OMAnimation::setTempSequence(int n, const int* cels) {
  // A negative n, or a null cels with n above 0, leaves the animation as it was.
  if (n < 0 || (n > 0 && !cels)) return;
  // Each step is 8 bytes with its cel little-endian in bytes 4-5, as OMAOSequence::at reads it,
  // and the offsets stay zero. For example, n 2 with cels {3, 7} makes 40 bytes holding cels 3, 7,
  // -4, -2, -1.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n + 3) * 8, 0);
  auto put = [&bytes](int index, int cel) {
    bytes[static_cast<std::size_t>(index) * 8 + 4] = static_cast<std::uint8_t>(cel & 0xFF);
    bytes[static_cast<std::size_t>(index) * 8 + 5] = static_cast<std::uint8_t>((cel >> 8) & 0xFF);
  };
  for (int i = 0; i < n; ++i) put(i, cels[i]);
  put(n, kAOPause);
  put(n + 1, kAORepeat);
  put(n + 2, kAOEnd);
  tempSteps_ = std::move(bytes);
  // Set after the move, since steps_ must point at the vector's final buffer.
  steps_ = OMAOSequence{tempSteps_.data(), n + 3};
  sequence_ = -1;
  position_ = 0;
  computeLastPosition();
}

int OMAnimation::firstPictureStep(int from) const {
  // Returns -1 when only commands follow; showStep then reads an end step, finds no picture and
  // sets a zero box.
  for (int i = from < 0 ? 0 : from; i < steps_.count; ++i) {
    if (steps_.at(i).cel >= 0) return i;
  }
  return -1;
}

void OMAnimation::showStep(int index, int x, int y) {
  const OMAOStep s = steps_.at(index);
  const OMAOPicture picture = OMAOGetPicture(data_, s.cel);
  shownStep_ = index;
  shown_ = s;
  currentPicture_ = picture;
  // Places the picture at the given origin plus the step's offset; processFrame later moves it
  // relative to this.
  if (picture)
    setBox(OMRect(x + s.x, y + s.y, x + s.x + picture.width, y + s.y + picture.height));
  else
    setBox(OMRect::zero);
  trCheckCursor();
}

void OMAnimation::setInitState(int x, int y) {
  showStep(firstPictureStep(position_), x, y);
}

void OMAnimation::activate() {
  // A next time of 0 makes the first trUpdate run at once.
  nextTime_ = 0;
  playState_ = kPlaying;
  trMakeAllDirty();
}

void OMAnimation::unPause() {
  if (playState_ == kPaused) playState_ = kPlaying;
}

void OMAnimation::setFrame(int n) {
  // n counts pictures from 1; 0 and below are ignored.
  if (n <= 0) return;
  int i = 0;
  // Finds the step of the nth picture, stopping at lastPosition_ when there are fewer. For
  // example, cels 5, -4, 8, -1 with n 2 give step 2. A stopped animation stays stopped; a playing
  // one pauses.
  for (int pictures = 0; i < lastPosition_; ++i) {
    if (steps_.at(i).cel >= 0 && ++pictures == n) break;
  }
  setToSequencePos(i);
  if (playState_ == kPlaying) playState_ = kPaused;
}

int OMAnimation::getFrame() const {
  int pictures = 0;
  // Counts picture steps up to and including the position, the inverse of setFrame. At position 2
  // of 5, -4, 8 the result is 2.
  for (int i = 0; i <= position_ && i < steps_.count; ++i) {
    if (steps_.at(i).cel >= 0) ++pictures;
  }
  return pictures;
}

void OMAnimation::setToSequencePos(int pos) {
  // Landing on a command step only moves the position; a picture is shown once trUpdate reaches
  // one.
  if (pos == position_ || pos < 0 || pos > lastPosition_) return;
  position_ = pos;
  if (steps_.at(pos).cel >= 0) processFrame();
}

void OMAnimation::refreshClock() {
  Clock& c = clock();
  // Now is read only when the locator names this animation as current, so the other members
  // compare against that same time.
  if (OMListLocator<OMAnimation>(c.members).current() == this) c.now = OMSysTickCount();
}

void OMAnimation::finishTick() {
  Clock& c = clock();
  // The toggle is shared by the clock's members and flips on each call. With stepTime 5 and now
  // 100, the next time is 105 or 106.
  c.toggle ^= 1;
  nextTime_ = c.now + stepTime_ + c.toggle;
}

void OMAnimation::incSeqPos() {
  ++position_;
  // The message appears once per animation, as toldOverrun_ is never reset.
  if (position_ > lastPosition_ && !toldOverrun_) {
    toldOverrun_ = true;
    OMSysUserMessage("Sequence Position Overrun", 0, nullptr);
  }
}

void OMAnimation::pauseHere() {
  playState_ = kPaused;
  fireLink(pauseLink_);
}

void OMAnimation::trUpdate() {
  // Returns until the animation is playing and its time has come. Otherwise it walks command steps
  // until a picture or a stop.
  refreshClock();
  if (playState_ != kPlaying || clock().now < nextTime_) return;
  // A sequence of commands alone (a pause before a repeat, say) would go round for ever.
  int budget = steps_.count + 2;
  bool stopped = false;
  // Past the list, at() yields an end step, so the walk cannot read outside the sequence.
  for (OMAOStep s = steps_.at(position_); s.cel < 0; s = steps_.at(position_)) {
    if (--budget < 0 || s.cel == kAOEnd) {
      playState_ = kStopped;
      trHide();
      position_ = 0;
      stopped = true;
      break;
    }
    if (s.cel == kAORepeat) {
      // Rewinds without incSeqPos, so step 0 is read next.
      position_ = 0;
      fireLink(repeatLink_);
      continue;
    }
    if (s.cel == kAOPause) {
      // The pause step is still passed, so the picture after it is shown once and held; unPause
      // resumes from there.
      pauseHere();
      sobPass("paused");
      sobSyncDone();
    } else if (s.cel <= kAOSoundCue) {
      fireLink(soundCueLink_);
    }
    incSeqPos();
  }
  if (!stopped) {
    processFrame();
    // While paused the position stays on the shown picture. After unPause, processFrame skips it
    // as already shown and the walk advances.
    if (playState_ != kPaused) incSeqPos();
  }
  // Scheduled even after a stop; trNextTick ignores nextTime_ unless playing.
  finishTick();
}

void OMAnimation::processFrame() {
  const OMAOStep s = steps_.at(position_);
  // Nothing changes for a command step or for a step already on screen.
  if (s.cel < 0 || (currentPicture_ && s == shown_)) return;
  const OMAOPicture picture = OMAOGetPicture(data_, s.cel);
  if (!picture) return;
  const OMRect old = box();
  // Offsets are relative to the sequence's origin, so the box moves by their difference. For
  // example, left 100, shown x 4 and new x 10 give 106.
  const int left = old.left + s.x - shown_.x;
  const int top = old.top + s.y - shown_.y;
  shown_ = s;
  shownStep_ = position_;
  currentPicture_ = picture;
  // Called while the box still holds the old picture's area.
  trInvalidate();
  setBox(OMRect(left, top, left + picture.width, top + picture.height));
  trCheckCursor();
}

void OMAnimation::trDraw() {
  if (!currentPicture_) {
    // A missing picture is reported once per animation and then skipped silently.
    if (!toldNoPicture_) OMSysUserMessage("CurrPictureOffset is zero", 0, nullptr);
    toldNoPicture_ = true;
    return;
  }
  OMRect clip = trGetLimits();
  // A partly dirty trinket draws only within its dirty region's bounds.
  if (dirtyState() == kPartlyDirty) clip *= dirtyRegion().bounds();
  OMAODrawPicture(currentPicture_, window()->twCanvas(), box().left, box().top, clip);
}

bool OMAnimation::visiblePixel(int x, int y) const {
  // Converts window coordinates to the picture's own.
  return OMAOVisiblePixel(currentPicture_, x - box().left, y - box().top);
}

bool OMAnimation::covers(const OMPoint& point) const {
  if (playState_ == kStopped) return false;
  const OMRect area = box() * trGetLimits();
  // Right and bottom edges are exclusive; transparent pixels inside the box do not count as
  // covered.
  if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom)
    return false;
  return visiblePixel(point.x, point.y);
}

void OMAnimation::trStamp() {
  OMTBackground* background = window()->twGetBackground();
  // The picture is drawn permanently into the background canvas. Without a canvas, the animation
  // is still stopped and hidden.
  if (OMMemCanvas* canvas = background ? background->bkGetCanvas() : nullptr) {
    trInvalidate();
    OMAODrawPicture(currentPicture_, canvas, box().left, box().top, box());
  }
  stamped_ = 1;
  playState_ = kStopped;
  trHide();
  trSetDirtyState(kClean);
}

int OMAnimation::getCelWidth(int cel) const {
  return OMAOGetPicture(data_, cel).width;
}

int OMAnimation::getCelHeight(int cel) const {
  return OMAOGetPicture(data_, cel).height;
}

long OMAnimation::getAOSize() {
  // Zero means not yet computed; undecoded data returns 0.
  if (size_ || !data_.start) return size_;
  int last = -1;
  long largest = -1;
  // The picture with the largest offset is taken as stored last. For example, offsets 0, 120, 40
  // pick picture 1.
  for (int p = 0; p < data_.numPictures; ++p) {
    const std::uint8_t* entry = data_.pictureOffsets + 4L * p;
    const long offset = static_cast<std::int32_t>(entry[0] | (entry[1] << 8) | (entry[2] << 16) |
                                                  (std::uint32_t{entry[3]} << 24));
    if (offset > largest) largest = offset, last = p;
  }
  const std::uint8_t* end =
      last < 0 ? data_.pictureData : OMAOPictureEnd(OMAOGetPicture(data_, last));
  size_ = end - data_.start;
  return size_;
}

void OMAnimation::getSequence(int seq, int count, int* cels) const {
  if (seq < 0 || seq >= data_.numSequences || !cels) return;
  const OMAOSequence& s = data_.sequences[static_cast<std::size_t>(seq)];
  // Steps past the sequence's end read as -1 through at().
  for (int i = 1; i <= count; ++i) cels[i - 1] = s.at(i).cel;
}

int OMAnimation::searchForSoundId(short id, int pos) const {
  for (int n = 0; n < data_.numSequences; ++n) {
    const OMAOSequence& s = data_.sequences[static_cast<std::size_t>(n)];
    for (int i = 0; i + 1 < s.count; ++i) {
      // Returns the first sequence where a -101 step at index pos + 2 is followed by a step whose
      // cel equals id.
      if (s.at(i).cel == -101 && s.at(i + 1).cel == id && i - 2 == pos) return n;
    }
  }
  return -1;
}

void OMAnimation::sobGetInfo(char* buffer) const {
  // The buffer must hold two formatted ints and a terminator.
  std::sprintf(buffer, "%d %d", box().left, box().top);
}

void OMAnimation::sobAssignProperties() {
  OMTrinket::sobAssignProperties();
  sobRemoveProperty("dblClick");
  // trUpdate raises "paused" with sobPass when a pause step is reached.
  sobAddEventProperty("paused");
  const OMLinkToObj<OMAnimation> setFrame(this, &OMAnimation::scriptSetFrame),
      getFrame(this, &OMAnimation::scriptGetFrame);
  sobAddDataProperty("frame", &setFrame, &getFrame);
  const OMLinkToObj<OMAnimation> resume(this, &OMAnimation::unPause);
  sobAddMethodProperty(&resume);
}

void OMAnimation::scriptSetFrame(const void* text) {
  // Non-numeric text gives 0, which setFrame ignores.
  setFrame(std::atoi(static_cast<const char*>(text)));
}

void OMAnimation::scriptGetFrame(const void* buffer) {
  // Writes at most 32 bytes, terminator included.
  std::snprintf(static_cast<char*>(const_cast<void*>(buffer)), 32, "%d", getFrame());
}

namespace {

// The picture stored first in the picture data: the one with the smallest offset.
OMAOPicture firstPicture(const OMAOData& data) {
  // With no pictures, first stays -1 and OMAOGetPicture returns an empty picture, so nothing is
  // drawn.
  int first = -1;
  long smallest = 0;
  for (int p = 0; p < data.numPictures; ++p) {
    const std::uint8_t* e = data.pictureOffsets + 4L * p;
    const long offset =
        static_cast<std::int32_t>(e[0] | (e[1] << 8) | (e[2] << 16) | (std::uint32_t{e[3]} << 24));
    // On equal offsets the lower index is kept.
    if (first < 0 || offset < smallest) first = p, smallest = offset;
  }
  return OMAOGetPicture(data, first);
}

void splashBytes(OMMemCanvas* canvas, std::uint8_t* bytes, long size) {
  OMAOData data;
  // Decoding fixes the byte order of bytes in place, so the caller's buffer is changed too.
  if (!canvas || !OMAODecode(data, bytes, size)) return;
  OMAODrawPicture(firstPicture(data), canvas, 0, 0,
                  OMRect(0, 0, canvas->getWidth(), canvas->getHeight()));
}

int paletteFrom(const std::uint8_t* bytes, long size, OMColor* colors) {
  if (!bytes || !colors || size < 256 * kPaletteRecord) return 0;
  auto component = [](const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  };
  // Records are read in order from the start of the resource.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* r = bytes + i * kPaletteRecord;
    colors[i] = OMColor(component(r), component(r + 2), component(r + 4), OMColor::kRGB);
  }
  return 1;
}

}  // namespace

void OMAnimation::splash(OMMemCanvas* canvas, OMIStream* stream, unsigned char) {
  if (!stream) return;
  stream->setSrcOffset(0);
  const long size = stream->getData();
  splashBytes(canvas, const_cast<std::uint8_t*>(stream->data()), size);
  // The stream is deleted even when the canvas is null or decoding fails.
  delete stream;
}

void OMAnimation::splash(OMMemCanvas* canvas, OMRes* res, unsigned char) {
  void* bytes = nullptr;
  // Returns without unlock when lock gives a nonzero result or no bytes. The resource itself is
  // not deleted here.
  if (!res || res->lock(&bytes) || !bytes) return;
  splashBytes(canvas, static_cast<std::uint8_t*>(bytes), res->size);
  res->unlock();
}

int OMAnimation::loadPalette(OMIStream* stream, OMColor* colors) {
  if (!stream) return 0;
  stream->setSrcOffset(0);
  const long size = stream->getData();
  const int ok = paletteFrom(stream->data(), size, colors);
  // The stream is deleted whatever the palette's outcome.
  delete stream;
  return ok;
}

int OMAnimation::loadPalette(OMRes* res, OMColor* colors) {
  void* bytes = nullptr;
  if (!res || res->lock(&bytes) || !bytes) return 0;
  const int ok = paletteFrom(static_cast<const std::uint8_t*>(bytes), res->size, colors);
  res->unlock();
  return ok;
}
