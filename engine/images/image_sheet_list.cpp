// The operations on every sheet at once, and on the private pictures of
// scene objects, which a display change has to treat like the sheets.
#include "engine/images/image_sheet.h"
#include "engine/platform/display/drawing.h"
#include "engine/images/private_image.h"
#include "engine/scene/thing.h"

namespace vexel {

namespace {

template <class Visit>
void ForEachPrivateImage(Visit&& visit) {
  ThingList().ForEach([&](const ThingPtr& thing) {
    auto* holder = dynamic_cast<PrivateImageHolder*>(thing.get());
    if (holder == nullptr) return;
    if (platform::Image* image = holder->PrivateImage()) visit(*image);
  });
}

}  // namespace

void TImageSheet::ClearAll() {
  ImageSheetList().ForEach([](const ImageSheetPtr& sheet) { sheet->Clear(); });
  ForEachPrivateImage([](platform::Image& image) { ClearFrames(image); });
}

void TImageSheet::SetReadyAll() {
  ImageSheetList().ForEach([](const ImageSheetPtr& sheet) { sheet->SetReady(); });
  ForEachPrivateImage([](platform::Image& image) { platform::DrawImageRect(image, 0, 0, 0, 0, 0); });
}

}  // namespace vexel
