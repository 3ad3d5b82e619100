// Everything an application calls: the exported functions with their Win32
// signatures, and the Win32 constants they take.
#pragma once

#include "dc/attributes.h"
#include "dc/brush.h"
#include "dc/create_dc.h"
#include "dc/device_context.h"
#include "dc/fixed_answers.h"
#include "dc/object_operations.h"
#include "dc/object_queries.h"
#include "dc/pen.h"
#include "dc/saved_states.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "draw/clipping.h"
#include "draw/coordinate_space.h"
#include "draw/filled_shapes.h"
#include "draw/lines.h"
#include "draw/region_create.h"
#include "draw/region_paint.h"
#include "draw/region_queries.h"
#include "opengl/pixel_format_forwarding.h"
#include "palette/hardware_palette.h"
#include "palette/logical_palette.h"
#include "platform/win32.h"
#include "raster/bitblt.h"
#include "raster/bitmap_bits.h"
#include "raster/bitmap_color_table.h"
#include "raster/bitmap_create.h"
#include "raster/patblt.h"
#include "raster/pixel_access.h"
#include "raster/unsupported_blits.h"
#include "text/add_font_resource.h"
#include "text/font_enumeration.h"
#include "text/font_object.h"
#include "text/text_measurement.h"
#include "text/text_metrics.h"
#include "text/text_output.h"
#include "text/unsupported_font_queries.h"

#define SRCCOPY 0x00CC0020u
#define PATCOPY 0x00F00021u
#define PS_SOLID 0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET 255
#define PC_RESERVED 0x01
