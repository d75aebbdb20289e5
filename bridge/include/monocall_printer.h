/* The static methods of the host's printer class "VuzedIruzid.MetaFileDrucker" as native
 * functions: the form in which GetMonoMethod hands them out and in which a host program installs
 * them with mch_set_method. Both sides include this header so that they agree on every
 * signature.
 *
 * The non-real parameters come first and the real (double) parameters after them, each group in
 * the method's own order; the last parameter is the exception slot, which the method leaves null
 * on success or sets to a host exception object (mch_exception) on failure. A font handle is an
 * opaque host object made by SetFont and passed back unchanged. */
#ifndef MONOCALL_PRINTER_H
#define MONOCALL_PRINTER_H

#include "monocall.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every method name is this prefix followed by the method's name, e.g. "...:SetFont". */
#define MC_PRINTER_CLASS "VuzedIruzid.MetaFileDrucker:"

typedef McObject* (*mc_printer_set_font)(McObject* name, bool bold, bool italic, bool underline, bool strikeOut,
                                         double size, McObject** exception);
/* Width and height of the text in points arrive in *width and *height. */
typedef void (*mc_printer_text_ausmessen)(McObject* font, McObject* text, double* width, double* height,
                                          McObject** exception);
typedef void (*mc_printer_text)(McObject* font, int32_t color, McObject* text, double x, double y,
                                McObject** exception);
typedef void (*mc_printer_text_clip)(McObject* font, int32_t color, McObject* text, double x, double y,
                                     double clipLeft, double clipRight, double clipBottom, double clipTop,
                                     McObject** exception);
/* Rect and Line. */
typedef void (*mc_printer_stroke)(int32_t color, double x1, double y1, double x2, double y2, double lineWidth,
                                  McObject** exception);
typedef void (*mc_printer_fill)(int32_t color, double x1, double y1, double x2, double y2, McObject** exception);
/* DrawImage and DrawEMF: the key is the lowercase hexadecimal MD5 of the bytes (empty, with null
 * bytes, for a picture without data). */
typedef void (*mc_printer_draw_image)(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2,
                                      McObject** exception);
typedef void (*mc_printer_draw_named)(McObject* name, double x1, double y1, double x2, double y2,
                                      McObject** exception);
/* Eject and JobEnde, with the page size in points. */
typedef void (*mc_printer_page)(double pageWidth, double pageHeight, McObject** exception);
/* ConvertToPNG (JPEG bytes in) and NamedToPNG (picture name in): PNG bytes out. */
typedef McObject* (*mc_printer_to_png)(McObject* source, McObject** exception);
/* NamedWidth and NamedHeight: pixels. */
typedef int32_t (*mc_printer_named_size)(McObject* name, McObject** exception);
/* The word with its hyphenation points. */
typedef McObject* (*mc_printer_hyphenate)(McObject* word, McObject** exception);

#ifdef __cplusplus
}
#endif

#endif
