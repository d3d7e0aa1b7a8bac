#pragma once
// Kinds of tag of an intension resolution.
namespace QexPLMResolutionKeyNameSpace {

// 1 a user tag; 0 a system tag on a branch. Any other value prints as a system tag without branch.
enum tagType : int { SYSTAG = 0, TAG = 1 };

} // namespace QexPLMResolutionKeyNameSpace
