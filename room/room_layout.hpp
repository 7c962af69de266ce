// The room's and the shops' fixed geometry, shared by the scenes and the asset generator (the
// room picture's size, the tab strip's cells, the number of object pictures), so the pictures
// and the code can never disagree.
#pragma once

namespace pimka::room_layout {

// The scrolling room picture, in canvas units (its pixel size).
inline constexpr int kRoomWidth = 2050;
inline constexpr int kRoomHeight = 720;

// Room objects that have a picture ("roomobjs/objeto1..96.png") and that the objects shop
// offers; the wardrobe record keeps 200 entries.
inline constexpr int kObjectCount = 96;
inline constexpr int kRecordEntries = 200;

// The clothes shop's six tabs ("room/bot1..6.png") over the tab strip ("room/botonesr.png").
inline constexpr int kTabs = 6;
inline constexpr float kTabX[kTabs] = {139, 273, 411, 549, 687, 821};
inline constexpr float kTabY = 579;
inline constexpr float kStripY = 580;
inline constexpr int kTabWidth = 128, kTabHeight = 76;
inline constexpr int kStripWidth = 830, kStripHeight = 80;

// The shop panel ("room/fondo0.png") and its frame ("room/marco.png"), centred on the canvas.
inline constexpr int kPanelWidth = 900, kPanelHeight = 610;
inline constexpr int kFrameWidth = 948, kFrameHeight = 660;

}  // namespace pimka::room_layout
