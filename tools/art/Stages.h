#pragma once
// Stage backgrounds: layers of simple shapes painted in order. Positions that line up with the
// singers are world units (100 pixels each, origin at the picture's centre, y up); sizes are
// pixels. Layer types and their colours and numbers:
//
//   sky        colors [top, bottom]                      vertical gradient over everything
//   stars      colors [star]; count, seed, above          dots above world y `above`
//   moon       colors [moon]; x, y, radius
//   panels     colors [wall, seam]; width, above          wall boards down to world y `above`
//   windows    colors [frame, glass]; count, y, width, height
//   skyline    colors [building, window]; seed, base, low, high, lit
//   lanterns   colors [cord, lantern...]; y, sag, count, rows
//   floor      colors [top, bottom, line]; top, lines     perspective floor below world y `top`
//   platform   colors [top, front, trim]; top, width, depth
//   spotlights colors [beam...]; count, top, spread
//   speakers   colors [box, cone]; base, x, stack
//   curtains   colors [cloth, fold]; width, drop
//   screens    colors [frame, screen...]; seed, base, x, count
//   dish       colors [dish, stand]; x, base, radius
#include "Canvas.h"
#include "Style.h"

namespace art {

// Throws ArtError for an unknown layer type.
Canvas DrawStage(const StageStyle& style);

// Layer types DrawStage knows, for checking sources.
bool IsStageLayerType(const std::string& type);

}  // namespace art
