#pragma once
// An image's place in an image list; -1 is no image.

namespace tovrel {

using TImageIndex = int;

} // namespace tovrel
