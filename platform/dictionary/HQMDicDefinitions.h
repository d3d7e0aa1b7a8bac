#pragma once
// Codes of the metadata dictionary: element types, primitive types, access modes, and the creation
// record of a using-attribute mask. The codes are plain integers so that a dictionary may carry values
// a caller does not know (callers decide what to do with them).
#include <cstdint>

using HQMDicTYPE = int;
// Element types.
constexpr HQMDicTYPE HQMDicENUM = 2;
constexpr HQMDicTYPE HQMDicSIMPLE = 3;
constexpr HQMDicTYPE HQMDicCLASS = 4;
constexpr HQMDicTYPE HQMDicRELATIONSHIP = 5;
constexpr HQMDicTYPE HQMDicINTERFACE = 6;
constexpr HQMDicTYPE HQMDicEXTENSION = 10;
constexpr HQMDicTYPE HQMDicSUBRELATIONSHIP = 25;
constexpr HQMDicTYPE HQMDicVOLATILE = 26;
constexpr HQMDicTYPE HQMDicDISCIPLINE = 27;
constexpr HQMDicTYPE HQMDicRELATIONCLASS = 50;
constexpr HQMDicTYPE HQMDicPATHTYPE = 59;
constexpr HQMDicTYPE HQMDicRELATIONSHIP2 = 63;
// Elements that have no type code of their own in the metadata model get codes from 100 on.
constexpr HQMDicTYPE HQMDicPACKAGE = 100;
constexpr HQMDicTYPE HQMDicMASK = 101;
constexpr HQMDicTYPE HQMDicUSINGATTRIBUTEMASK = 102;
constexpr HQMDicTYPE HQMDicATTRIBUTEMASK = 103;
constexpr HQMDicTYPE HQMDicENUMERATOR = 104;
constexpr HQMDicTYPE HQMDicRANGE = 105;
constexpr HQMDicTYPE HQMDicRANGECLAUSE = 106;
constexpr HQMDicTYPE HQMDicSUBCLAUSE = 107;
constexpr HQMDicTYPE HQMDicUNIQUEKEY = 108;
constexpr HQMDicTYPE HQMDicSERVICE = 109;
constexpr HQMDicTYPE HQMDicENVIRONMENT = 110;
constexpr HQMDicTYPE HQMDicPROCEDURE = 111;
constexpr HQMDicTYPE HQMDicFUNCTIONOWNER = 112;
constexpr HQMDicTYPE HQMDicFUNCTION = 113;
constexpr HQMDicTYPE HQMDicIMPLEMENTATION = 114;
constexpr HQMDicTYPE HQMDicMETHODIMPLEMENTATION = 115;
constexpr HQMDicTYPE HQMDicPARAMETER = 116;
constexpr HQMDicTYPE HQMDicSIMPLETYPE = 117;
// Every element type, for list filters.
constexpr HQMDicTYPE HQMDicANY = 0;

using HQMDicPRIMITIVEType = int;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_UNKNOWN = 0;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_BOOLEAN = 1;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_INTEGER = 2;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_DOUBLE = 3;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_STRING = 4;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_BINARY = 5;
constexpr HQMDicPRIMITIVEType HQMDicPRIMITIVE_DATE = 6;

// 0-4 on using-attribute masks; 1-8 (protection) on attributes.
using HQMDicACCESSMODE = int;

using HQMDicSETONLYONCE = int;

// What a new using-attribute mask is made of: its order in the mask, whether it is visible, whether
// it is mandatory, and its access mode.
struct HQMDicUsingAttributeMaskDef {
    std::int32_t order = 0;
    std::int32_t visible = 1;
    std::int32_t mandatory = 0;
    std::int32_t accessMode = 0;
};
