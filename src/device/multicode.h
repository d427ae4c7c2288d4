// The Multicode exchange's text form of the ten reading regions (the ExtraBlock).
//
// Body layout, after the head "#@Yiyqevoaf632752" of the write command and at the start of the
// 514-byte read reply: two hex digits counting the character pairs that follow them, two hex
// digits counting the items, then one item per region in use:
//   ["4302" + four-character code-type text] ["5204" + 100-right, 100-bottom, 100-left,
//   100-top as two hex digits each] "3B"
// No region in use is written as "02013B". Items do not carry the region's index: regions in
// use come back packed from region 0 on.
#pragma once

#include <string>
#include <string_view>

#include "model/block.h"

namespace veltrix {

// ExtraBlock groups: region k's value is at group + k.
inline constexpr int kRegionCount = 10;
inline constexpr int kRegionLeft = 0, kRegionTop = 10, kRegionRight = 20, kRegionBottom = 30,
                     kRegionCodeType = 40;
inline constexpr int kMulticodeCodeTypes = 41;  // values 0..40

// Four-character text of a code-type value (0..40); values above 40 use value 0's text.
std::string_view multicodeTypeText(int value);
// The value a text reads back as: the first of 1..40 with that text, 0 when none has it.
int multicodeTypeValue(std::string_view text);

bool regionInUse(const ExtraBlock& extra, int region);

// The body (without head and CR).
std::string encodeMulticodeBody(const ExtraBlock& extra);
// The whole write command: head + body + CR.
std::string multicodeWriteCommand(const ExtraBlock& extra);
// Parses a read reply (or a body) into the ExtraBlock, which is cleared first.
void decodeMulticodeReply(std::string_view reply, ExtraBlock& extra);

}  // namespace veltrix
