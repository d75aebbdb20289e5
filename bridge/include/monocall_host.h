/* The host side of the bridge: what a host program (or a test) uses to create and read managed
 * values, find the calls a library registered, and install the handlers behind CallBack,
 * DoLogMsg and the host methods that GetMonoMethod finds. */
#ifndef MONOCALL_HOST_H
#define MONOCALL_HOST_H

#include "monocall.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Managed values. Every value lives until mch_release or mch_release_all; the library never
 * releases a value itself (the host's runtime collects them). */
McObject* mch_string_utf16(const uint16_t* data, int32_t length);
McObject* mch_string_utf8(const char* text); /* invalid UTF-8 is replaced by U+FFFD */
McObject* mch_byte_array(const uint8_t* data, int32_t length);
McObject* mch_exception(const char* message_utf8);
/* An opaque host object, such as a printer's font handle, carrying `data`; the host owns `data`. */
McObject* mch_handle(void* data);
int mch_is_string(const McObject* object);
int mch_is_byte_array(const McObject* object);
int mch_is_exception(const McObject* object);
int mch_is_handle(const McObject* object);
/* The data of a handle; null for every other object. */
void* mch_handle_data(const McObject* object);
/* The UTF-8 form of a managed string (or exception message); valid while the object lives. */
const char* mch_string_to_utf8(McObject* object);
void mch_release(McObject* object);
/* Releases every value still alive (what a collection at a quiet moment does). */
void mch_release_all(void);
int32_t mch_live_count(void);
/* A mark of the values made so far. mch_release_since(mark) releases every value made after the
 * mark that is still alive: what a collection does at a moment when neither side references
 * them, such as between two pages of a long print (the library keeps a managed value only during
 * the call or host method it got it in, and the host program copies what it keeps). */
uint64_t mch_mark(void);
void mch_release_since(uint64_t mark);

/* Registered calls, in the order of registration. */
const void* mch_find_call(const char* name);
int32_t mch_call_count(void);
const char* mch_call_name(int32_t index);
void mch_clear_calls(void);

/* Handlers. Without a handler CallBack answers 0 and DoLogMsg drops the line. */
typedef int32_t (*mch_callback_fn)(void* context, const char* category, const char* command,
                                   const char* argument);
typedef void (*mch_log_fn)(void* context, const char* line);
void mch_set_callback(mch_callback_fn handler, void* context);
void mch_set_log(mch_log_fn handler, void* context);
/* Makes GetMonoMethod(name) answer `method`; null removes the method again. */
void mch_set_method(const char* name, void* method);
void mch_clear_methods(void);

#ifdef __cplusplus
}
#endif

#endif
