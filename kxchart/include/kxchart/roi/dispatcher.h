/* Dispatchers, which call the members of an automation object by name, and the script class
 * OLEOBJECT that is built on them. See "kxchart/roi.h" for the conventions. */
#pragma once

#include "kxchart/roi/storage.h"

/** A class alone finds its running object, a file alone is bound as a display name, and both make a
 * new object of the class that loads the file. Null and empty mean "not given". */
typedef struct DispatchOpenParams {
  const char* progId;
  const char* fileName;
} DispatchOpenParams;

typedef struct DispatchPropertyParams {
  RunCallRecord* call;   /**< Its context gets the value that is read. */
  const RunValue* value; /**< The value to store. */
  const char* name;
  int16_t subscriptCount;
  const int32_t* subscripts; /**< The object receives them last first. */
  uint32_t objectClass;      /**< The script class for an object that comes back. */
} DispatchPropertyParams;

typedef struct DispatchCallParams {
  RunCallRecord* call; /**< Its context gets the result. */
  const char* name;
  int16_t argumentCount;
  const RunValue* arguments; /**< An array value. */
  uint32_t objectClass;      /**< The script class for an object that comes back. */
} DispatchCallParams;

KX_BEGIN_EXPORTS

RoiResult KXROI_DISPATCHERCREATE(HROIDISPATCHER* dispatcher);

/** Always answers 0. */
RoiResult KXROI_DISPATCHERDESTROY(HROIDISPATCHER dispatcher);

/** Lets the object go. User code -1, here and in the next two: the dispatcher is a control's. */
RoiResult KXROI_DISPATCHERCLEAR(HROIDISPATCHER dispatcher);

/** Makes a new object. User codes: -2 unknown class, -3 not made, -4 no automation. */
RoiResult KXROI_DISPATCHEROPENNEW(HROIDISPATCHER dispatcher, const char* const* progId);

/** User codes: -2 unknown class, -3 not made, -4 no automation, -5 none is running, -6 bad file
 * name, -7 the file cannot be bound, -8 the class loads no files. */
RoiResult KXROI_DISPATCHEROPEN(HROIDISPATCHER dispatcher, const DispatchOpenParams* params);

/** Replaces the items of a box by the object's members, each with the types of its parameters. */
RoiResult KXROI_DISPATCHERLISTBOX(HROIDISPATCHER dispatcher, const MemberListParams* params);

RoiResult KXROI_DISPATCHERGETPROPERTY(HROIDISPATCHER dispatcher,
                                      const DispatchPropertyParams* params);
RoiResult KXROI_DISPATCHERSETPROPERTY(HROIDISPATCHER dispatcher,
                                      const DispatchPropertyParams* params);
RoiResult KXROI_DISPATCHERCALLMETHOD(HROIDISPATCHER dispatcher, const DispatchCallParams* params);

/** Replaces the items of a list or combo box by the registered classes, and selects the first. */
RoiResult KXROI_DISPATCHERCLASSNAMELISTBOX(int16_t unused, HWND box, int16_t isCombo);

/* Script entry points; each comment gives the script's arguments. The first two are the hooks of a
 * kxrun::ScriptContext. */

int16_t KXROI_CREATE_OBJECT(RunCallRecord* call, int16_t argumentCount); /* class name */
int16_t KXROI_DESTROY_OBJECT(RunCallRecord* call, int16_t argumentCount);

/* These return the user code of the function above that they stand for. */
int16_t KXROI_CLEAR_OBJECT(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_NEW_OBJECT(RunCallRecord* call, int16_t argumentCount);  /* class */
int16_t KXROI_OPEN_OBJECT(RunCallRecord* call, int16_t argumentCount); /* file [, class] */

/* These raise the run-time errors 536 (unknown name), 537 (wrong type), 538 (wrong subscripts) and
 * 539 (anything else). */
int16_t KXROI_GET_PROPERTY(RunCallRecord* call, int16_t argumentCount);      /* name */
int16_t KXROI_SET_PROPERTY(RunCallRecord* call, int16_t argumentCount);      /* name, value */
int16_t KXROI_GET_PROPERTY_ITEM(RunCallRecord* call, int16_t argumentCount); /* name, list */
int16_t KXROI_SET_PROPERTY_ITEM(RunCallRecord* call, int16_t argumentCount); /* name, list, value */

/* Raises 532 (unknown name), 533 (wrong type), 534 (wrong count) and 535 (anything else). */
int16_t KXROI_INVOKE_METHOD(RunCallRecord* call, int16_t argumentCount); /* name, list */

KX_END_EXPORTS
