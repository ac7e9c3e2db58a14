/*
 * Names the BIFF8 record ids as 16-bit constants. It also gives the version and substream-type
 * values a BOF record carries, and the largest data size one record holds. BiffStream::next
 * compares the id of the record after each one with kContinue to gather a record's continuation
 * data.
 */
#pragma once
// BIFF8 record ids used by the reader and the writer.

#include <QtGlobal>

namespace corvanta::biff {

// An unnamed enum, so each id converts to quint16 without a cast and compares directly with a
// record's id field.
enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kCalcCount = 0x000C,
    kCalcMode = 0x000D,
    kPrecision = 0x000E,
    kRefMode = 0x000F,
    kDelta = 0x0010,
    kIteration = 0x0011,
    kProtect = 0x0012,
    kPassword = 0x0013,
    kExternSheet = 0x0017,
    kName = 0x0018,
    kWindowProtect = 0x0019,
    kFilePass = 0x002F,
    kDateMode = 0x0022,
    kExternName = 0x0023,
    kFont = 0x0031,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kBackup = 0x0040,
    kCodePage = 0x0042,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kCountry = 0x008C,
    kHideObj = 0x008D,
    kPalette = 0x0092,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kMms = 0x00C1,
    kRString = 0x00D6,
    kBookBool = 0x00DA,
    kXf = 0x00E0,
    kInterfaceHdr = 0x00E1,
    kInterfaceEnd = 0x00E2,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kSupBook = 0x01AE,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kArray = 0x0221,
    kTable = 0x0236,
    kWindow2 = 0x023E,
    kRk = 0x027E,
    kStyle = 0x0293,
    kFormat = 0x041E,
    kSharedFormula = 0x04BC,
    kBof = 0x0809,
};

inline constexpr quint16 kBiff8Version = 0x0600;
inline constexpr quint16 kBofGlobals = 0x0005;
inline constexpr quint16 kBofWorksheet = 0x0010;
// The most data bytes one record holds; longer data goes on in CONTINUE records.
inline constexpr int kMaxRecordData = 8224;

}  // namespace corvanta::biff
