#pragma once
// The lists the dictionary fills: pointer lists whose every non-null entry carries one reference for
// the caller, who releases it (HQMIDicReleaseList does it for a whole list).
#include <qex/QexListPtr.h>

class HQMIDicElement;

using HQMIDicList = QexListPtr<HQMIDicElement>;

// Releases every entry and empties the list.
void HQMIDicReleaseList(HQMIDicList& list);
