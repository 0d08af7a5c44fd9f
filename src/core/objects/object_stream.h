#pragma once
// The object stream: a count and that many object records, nothing else (no identifiers,
// no signature, no end mark). Clipboard data and object-library entries hold it.
#include <functional>
#include <memory>
#include <vector>

#include "base/parallel_render.h"

namespace lumi {

class CArchive;
class CDrawObject;
class Host;

// Writes the count and each object's record, in the order given.
void WriteObjectStream(CArchive& ar, const std::vector<const CDrawObject*>& objects);

// Reads a whole stream into objects made by `make_object`, rendering those read on the
// render threads while the later ones are read (see RenderAsReadTask). The stream is read
// as a whole before anything is handed back: a negative count, a count the remaining
// bytes cannot hold, or a damaged record throws ArchiveError.
using ObjectMaker = std::function<std::unique_ptr<CDrawObject>()>;
std::vector<std::unique_ptr<CDrawObject>> ReadObjectStream(CArchive& ar,
                                                           const ObjectMaker& make_object);

// The task that renders a just-read record (ReadRecordForLaterRender) as it would have
// rendered while read, for ReadThenRunInOrder: the object's calls go to the task's host,
// and `step`, when given, makes its progress calls before the renders (after them with
// `step_after`).
ReadTask RenderAsReadTask(CDrawObject& object, std::function<void(Host&)> step = {},
                          bool step_after = false);

// The smallest number of bytes one object record can take; a stored count is checked
// against it before anything is allocated.
inline constexpr unsigned kMinObjectRecordBytes = 64;

}  // namespace lumi
