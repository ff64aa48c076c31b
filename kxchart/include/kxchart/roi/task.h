/* A task's use of the OLE object interface, and the results of its functions. */
#pragma once

#include "kernel/types.h"
#include "kxrun/call_record.h"

/** 0 for success. Otherwise two signed words:
 *
 *    high word    low word
 *    below -1     a failure's facility code, with its user code: -9 unless the function names the
 *                 failure particularly, -99 when the task could not be set up
 *    -1           the facility code; such a result is called raw
 *    above 0      an outcome that is no failure, or the count of references that are left */
typedef int32_t RoiResult;

static inline int16_t RoiFacilityCode(RoiResult result) { return (int16_t)(result >> 16); }
static inline int16_t RoiUserCode(RoiResult result) { return (int16_t)result; }

/** The sizes of the fields that hold a file's name, a member's name and a host's name. A name that
 * fills its field needs no terminator. */
enum { kRoiPathSize = 4096, kRoiNameSize = 129, kRoiTitleSize = 128 };

#ifdef __cplusplus
namespace kxchart::roi {
class KXROISTORAGE;
class KXROISTREAM;
class KXOLECONTROL;
class KXROIDISPATCHER;
}  // namespace kxchart::roi
typedef kxchart::roi::KXROISTORAGE* HROISTORAGE;
typedef kxchart::roi::KXROISTREAM* HROISTREAM;
typedef kxchart::roi::KXOLECONTROL* HROICONTROL;
typedef kxchart::roi::KXROIDISPATCHER* HROIDISPATCHER;
#else
typedef struct KXROISTORAGE* HROISTORAGE;
typedef struct KXROISTREAM* HROISTREAM;
typedef struct KXOLECONTROL* HROICONTROL;
typedef struct KXROIDISPATCHER* HROIDISPATCHER;
#endif

KX_BEGIN_EXPORTS

/** Sets the current task up, or counts one more use. At most 50 tasks are set up at a time. The
 * creating functions call it for a task that is not set up, and that use needs its KXROI_TERM too.
 */
RoiResult KXROI_INIT(void);

/** Counts one use less; while some are left, answers their number with the user code 99. The last
 * ends every object of the task, without saving and without a word to the host. What the task
 * copied stays on the clipboard. */
RoiResult KXROI_TERM(void);

/** Shows a failure in a message box and answers 1. Answers 0 for any other result. */
int16_t KXROI_ERRORMESSAGE(HWND owner, RoiResult result);

/** Moves the registered paths of the report writer's server into `directory`; null stands for this
 * library's own. Needs no set-up, skips what it cannot rewrite, and answers 0. */
int32_t KXROI_OLEUPDATEREPMINTPATH(const char* directory);

KX_END_EXPORTS
