/*
 * Saves the screen as shown. With no overlay visible the screen is written as it is; otherwise it
 * is drawn into a screen-sized 32-bit picture, the overlay is painted over it and that picture is
 * written.
 */
#include "platform/frame_presenter.h"
#include "platform/overlay.h"
#include "platform/png_writer.h"

namespace plat {

bool WriteShownScreenPng(const Screen& screen, const std::string& path) {
  if (!overlay::Visible()) return WriteScreenPng(screen, path);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(screen.width) * screen.height);
  const Frame32 target{picture.data(), screen.width, screen.height, screen.width};
  FramePresenter presenter;
  presenter.update(screen, target);
  overlay::Paint(target, screen.bounds(), screen, overlay::Argb, nullptr);
  return WritePicturePng(picture, screen.width, screen.height, path);
}

}  // namespace plat
