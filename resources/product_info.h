// The product's web page and About-box lines; shared by app.rc and the code.
#pragma once

#define PRODUCT_WEB_ADDRESS "http://www.example.com/"
#define PRODUCT_NOTICE "(C) 2026 Example Ltd."
#define PRODUCT_PUBLISHER "Published by Example Ltd."
#define PRODUCT_CONTACT "support@example.com"
