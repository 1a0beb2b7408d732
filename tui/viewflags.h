#pragma once

#include "terminal/types.h"

// TView::state bits.
inline constexpr ushort sfVisible = 0x0001;
inline constexpr ushort sfCursorVis = 0x0002;
inline constexpr ushort sfCursorIns = 0x0004;  // block cursor instead of the underline
inline constexpr ushort sfShadow = 0x0008;
inline constexpr ushort sfActive = 0x0010;    // the view belongs to the active window
inline constexpr ushort sfSelected = 0x0020;  // current view of its owner
inline constexpr ushort sfFocused = 0x0040;   // on the chain of current views from the program
inline constexpr ushort sfDragging = 0x0080;
inline constexpr ushort sfDisabled = 0x0100;
inline constexpr ushort sfModal = 0x0200;

// TView::options bits.
inline constexpr ushort ofSelectable = 0x0001;
inline constexpr ushort ofTopSelect = 0x0002;   // selecting it brings it in front of its siblings
inline constexpr ushort ofFirstClick = 0x0004;  // the click that selects it is handled too
inline constexpr ushort ofFramed = 0x0008;
inline constexpr ushort ofPreProcess = 0x0010;   // sees focused events before the focused view
inline constexpr ushort ofPostProcess = 0x0020;  // sees focused events the focused view left
inline constexpr ushort ofTileable = 0x0080;
inline constexpr ushort ofCenterX = 0x0100;  // kept centred horizontally in its owner
inline constexpr ushort ofCenterY = 0x0200;  // kept centred vertically in its owner
inline constexpr ushort ofCentered = ofCenterX | ofCenterY;

// TView::growMode bits: which edges follow the owner's lower-right corner when it changes size.
inline constexpr uchar gfGrowLoX = 0x01;
inline constexpr uchar gfGrowLoY = 0x02;
inline constexpr uchar gfGrowHiX = 0x04;
inline constexpr uchar gfGrowHiY = 0x08;
inline constexpr uchar gfGrowAll = 0x0F;
inline constexpr uchar gfGrowRel = 0x10;  // keeps its position relative to the owner's size

// TView::dragMode bits.
inline constexpr uchar dmDragMove = 0x01;
inline constexpr uchar dmDragGrow = 0x02;
inline constexpr uchar dmLimitLoX = 0x10;
inline constexpr uchar dmLimitLoY = 0x20;
inline constexpr uchar dmLimitHiX = 0x40;
inline constexpr uchar dmLimitHiY = 0x80;
inline constexpr uchar dmLimitAll = 0xF0;

// TWindow::flags.
inline constexpr uchar wfMove = 0x01;
inline constexpr uchar wfGrow = 0x02;
inline constexpr uchar wfClose = 0x04;
inline constexpr uchar wfZoom = 0x08;
inline constexpr short wnNoNumber = 0;

// TButton flags.
inline constexpr ushort bfNormal = 0x00;
inline constexpr ushort bfDefault = 0x01;
inline constexpr ushort bfLeftJust = 0x02;
inline constexpr ushort bfBroadcast = 0x04;
