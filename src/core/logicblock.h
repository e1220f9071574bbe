#pragma once
// The logic block (bytes 2000-2223) as the rows and the page layouts share it: the page
// panels its settings stand on, the mask words and the group boxes of the mask pages.
#include <cstdint>

#include "core/flagwords.h"

namespace logicpage {

inline constexpr const char* PageFunctions = "panLogicLogicFunctions";
inline constexpr const char* PageTimers = "panLogicTimerFunctions";
inline constexpr const char* PageRtc = "panLogicRTC_Functions";
inline constexpr const char* PageCounters = "panLogicCounterFunctions";
inline constexpr const char* PageLatches = "panLogicLatchFunctions";
inline constexpr const char* PagePulseGen = "panLogicPulseGenFunctions";
inline constexpr const char* PageTcWarn = "panLogicTC_WarnFunctions";
inline constexpr const char* PageFieldDelays = "panLogicIntFieldInpuyDelFunctions";
inline constexpr const char* PageRelayMap = "panLogicRelayMapFunctions";
inline constexpr const char* PageAlarmMask = "panLogicAlarmFlagMask";
inline constexpr const char* PageTripMask = "panLogicTripFlagMask";
inline constexpr const char* PageComparators = "panLogicComp";
inline constexpr const char* PageUserInd = "panLogicUserInd";

inline constexpr uint16_t First = 2000;
inline constexpr uint16_t Last = 2223;
// Alarm and trip flag masks: TFlagWords word k at base + 2k. Word 10 has no function: the
// pages show no box for it and the pass never writes it.
inline constexpr uint16_t AlarmMaskBase = 2164;
inline constexpr uint16_t TripMaskBase = 2188;
inline constexpr int UnusedMaskWord = 10;

// The two masks, each on its own page.
struct MaskPage {
    const char* page;
    uint16_t base;
    const char* suffix;     // check box: "checkboxLog" + stem + suffix; LED: "ledLog" + stem + suffix
    const char* pageBox[2]; // the two page group boxes that share one place
    const char* indicator;  // "Page 1 of 2" label
    const char* prev;       // "<<"
    const char* next;       // ">>"
    const char* caption;    // caption of both page group boxes
};
inline constexpr MaskPage MaskPages[2] = {
    {PageAlarmMask, AlarmMaskBase, "AlarmMaskEn", {"grpBoxPanAlarmFlagMask_Page1", "grpBoxPanAlarmFlagMask_Page2"},
     "labPanAlarmFlagMask_PageSelInd", "butPanAlarmMask_PrevPage", "butPanAlarmMask_NextPage", " Alarm flag mask "},
    {PageTripMask, TripMaskBase, "TripMaskEn", {"grpBoxPanTripFlagMask_Page1", "grpBoxPanTripFlagMask_Page2"},
     "labPanTripFlagMask_PageSelInd", "butPanTripMask_PrevPage", "butPanTripMask_NextPage", " Trip flag mask "},
};

// Whether a function has a box on the mask pages that is loaded and compiled (the MMI
// disconnection flag has a hidden box only).
bool hasMaskBox(const FlagWords::Function& f);
// The caption of the mask page group box a function's box stands in.
const char* maskGroupCaption(FlagWords::Group g);

} // namespace logicpage
