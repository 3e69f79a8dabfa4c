#pragma once
// The program's own picture readers behind the file dialog's panel and the preview popups:
// GIF through our decoder, JPEG through the image library, placeable metafiles through our
// player, and circuit files' stored previews.

#include <string>

#include "dialogs/qt/file_preview_dialog.h"
#include "dialogs/qt/preview_popup.h"

namespace view {

class ProgramFilePreviewPictures : public FilePreviewPictures {
 public:
  explicit ProgramFilePreviewPictures(std::string image_library)
      : image_library_(std::move(image_library)) {}
  Decoded DecodePicture(const std::string& path, bool jpeg,
                        const std::atomic<bool>& cancel) override;
  bool DrawFilePreview(const std::string& path, QPainter& painter, const QRect& frame) override;
  bool DrawPictureFileFitted(const std::string& path, QPainter& painter,
                             const QRect& frame) override;

 private:
  std::string image_library_;
};

class ProgramMetafilePlayer : public MetafilePlayer {
 public:
  bool Play(const unsigned char* data, std::size_t size, QPainter& painter,
            const QRect& target) override;
};

// Installs both for every dialog and popup made from now on (null library: uninstalls).
void InstallProgramPictures(const std::string* image_library);

}  // namespace view
