// The product's name, version, publisher and web page: the one place that the
// version resource, the About box, the installer and the portable zip read.
#pragma once

#define PRODUCT_NAME "VARN Folder Dizud"
#define PRODUCT_DESCRIPTION "Hides folders and files from casual view"
#define PRODUCT_VERSION_MAJOR 1
#define PRODUCT_VERSION_MINOR 0
// "1.0": the text is made from the numbers, so that the two cannot disagree.
#define PRODUCT_TEXT_OF(token) #token
#define PRODUCT_TEXT(macro) PRODUCT_TEXT_OF(macro)
#define PRODUCT_VERSION PRODUCT_TEXT(PRODUCT_VERSION_MAJOR) "." PRODUCT_TEXT(PRODUCT_VERSION_MINOR)
#define PRODUCT_COMPANY "Example Ltd."
#define PRODUCT_WEB_ADDRESS "http://www.example.com/"
#define PRODUCT_NOTICE "(C) 2026 Example Ltd."
#define PRODUCT_PUBLISHER "Published by Example Ltd."
#define PRODUCT_CONTACT "support@example.com"
