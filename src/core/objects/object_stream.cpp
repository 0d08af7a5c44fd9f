#include "objects/object_stream.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "base/archive.h"
#include "base/errors.h"
#include "base/host.h"
#include "base/parallel_render.h"
#include "objects/draw_object.h"

namespace lumi {

void WriteObjectStream(CArchive& ar, const std::vector<const CDrawObject*>& objects) {
  ar.WriteInt32(static_cast<std::int32_t>(objects.size()));
  for (const CDrawObject* object : objects) {
    // Writing never changes the object; the record interface is shared with reading.
    const_cast<CDrawObject*>(object)->SerializeObject(ar, false);
  }
}

ReadTask RenderAsReadTask(CDrawObject& object, std::function<void(Host&)> step, bool step_after) {
  return ReadTask{[&object, step = std::move(step), step_after](Host& task_host) {
                    if (step && !step_after) step(task_host);
                    Host& own = object.GetHost();
                    object.SetHost(task_host);
                    try {
                      object.RenderAsRead();
                    } catch (...) {
                      object.SetHost(own);
                      throw;
                    }
                    object.SetHost(own);
                    if (step && step_after) step(task_host);
                  },
                  object.RenderNeedsItsTurn()};
}

std::vector<std::unique_ptr<CDrawObject>> ReadObjectStream(CArchive& ar,
                                                           const ObjectMaker& make_object) {
  const std::int32_t count = ar.ReadInt32();
  if (count < 0) throw ArchiveError("Object stream: negative count");
  ar.RequireRemaining(static_cast<std::uint64_t>(count), kMinObjectRecordBytes, "Object stream");
  std::vector<std::unique_ptr<CDrawObject>> objects;
  if (count == 0) return objects;
  // Every object made here reports to the same host: the first one's.
  std::unique_ptr<CDrawObject> first = make_object();
  Host& host = first->GetHost();
  // On a damaged record those read before it still render, so their messages come as
  // when each rendered while read.
  const std::exception_ptr damaged =
      ReadThenRunInOrder(static_cast<std::size_t>(count), host, [&](std::size_t i) {
        std::unique_ptr<CDrawObject> object = i == 0 ? std::move(first) : make_object();
        object->ReadRecordForLaterRender(ar);
        objects.push_back(std::move(object));
        return RenderAsReadTask(*objects.back());
      });
  if (damaged) std::rethrow_exception(damaged);
  return objects;
}

}  // namespace lumi
