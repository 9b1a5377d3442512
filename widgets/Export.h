/********************************************************************************
*                                                                               *
*                        E x p o r t e d   C l a s s e s                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* MENSURO_WIDGETS_API marks the classes that libmensuro-widgets exports.        *
********************************************************************************/
#ifndef MENSURO_WIDGETS_EXPORT_H
#define MENSURO_WIDGETS_EXPORT_H

/**
* @file
* The export marker of the widget library, which every widget header
* includes.
*/

/**
* Marks a widget class as part of libmensuro-widgets' interface. The library
* is built with hidden visibility, so that its internal helpers stay inside;
* a class marked so is exported whole, with its vtable, its type information,
* its metaclass and the message handlers its map names. (FOX's own FXAPI is
* empty on this platform and cannot serve.)
*/
#if defined(__GNUC__)
#define MENSURO_WIDGETS_API __attribute__((visibility("default")))
#else
#define MENSURO_WIDGETS_API
#endif

#endif
