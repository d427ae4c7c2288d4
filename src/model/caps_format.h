// Model sets of the format editing page, the editing format sheet and the driver licence page.
#pragma once

#include "model/models.h"

namespace veltrix::caps {

// Code-type lists that offer every type except French Pharmacode, Plessey and Telepen.
constexpr ModelSet formatTypesNoPharmaPlesseyTelepen = models({5, 9, 14, 15, 18, 21});
// Code-type lists that drop French Pharmacode, Matrix 25, Telepen and Plessey and add Trioptic
// Code 39, Code 11, UCC Coupon Extended Code and Chinese 25.
constexpr ModelSet formatTypesCouponChinese = models({12});
// Code-type lists that add Code 11, PDF417, MicroPDF417, Data Matrix, QR Code and MicroQR.
constexpr ModelSet formatTypes2D = group::kRx06Family;
// Code-type lists that also add the composites CC-A/B and CC-C, Maxicode, Aztec and HanXin.
constexpr ModelSet formatTypes2DFull = models({17, 20});
// Code-type lists that add Trioptic Code 39 and Code 11 (both kept in the first-set bytes).
constexpr ModelSet formatTypesTriopticCode11 = group::kTriopticFirstSet;
// Editing-format lengths and positions up to 32767 (the others: 254, field lengths 127).
constexpr ModelSet formatLongLengths = group::kImager2D;
// The date and time stamp group of the format editing page.
constexpr ModelSet hasDateTimeStamp = group::kDateTimeStamp;
// Format reset: record byte 3 with Code 11 (0x15) instead of the plain 0x05.
constexpr ModelSet formatResetCode11 = group::kRx06Family;
// Format reset: record byte 3 with Code 11 and Trioptic Code 39 (0x35).
constexpr ModelSet formatResetTriopticCode11 = group::kTriopticFirstSet;
// Format reset: record bytes 0-3 without the code types the model lacks (0xDB, 0xFF, 0x7F, 0x04).
constexpr ModelSet formatResetReduced1D = models({12});

}  // namespace veltrix::caps
