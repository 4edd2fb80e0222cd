// Resource, control and command ids of the program. Shared by app.rc and the code.
#pragma once

// Dialog templates
#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_ENTER_PASSWORD 141
#define IDD_CHANGE_PASSWORD 144
#define IDD_MESSAGE 145
#define IDD_PROGRESS 146
#define IDD_FOUND_ITEMS 148

// Strings
#define IDS_ABOUT_MENU_ITEM 101
#define IDS_FIND_HIDDEN_MENU_ITEM 103

// Icon, cursor, menu
#define IDI_APP 128
#define IDR_MAIN_MENU 129
#define IDC_LINK_HAND 156

// Button strips: active buttons and their disabled twins
#define IDB_HIDE 131
#define IDB_HIDE_OFF 132
#define IDB_REMOVE 134
#define IDB_SHOW 135
#define IDB_SHOW_OFF 136
#define IDB_BACKUP 140
#define IDB_ADD_FOLDER 159
#define IDB_ADD_FILE 160
#define IDB_BACKUP_OFF 1026
#define IDB_REMOVE_OFF 1027

// Static pictures
#define IDB_FOOTER_BADGE 142
#define IDB_PASSWORD_PICTURE 147
#define IDB_FOOTER_BAND 149
#define IDB_LINK_GLOBE 150
#define IDB_MESSAGE_PICTURE 151

// JPEG banner, resource type "BINARY"
#define IDR_BANNER 158

// The bitmaps and the banner drawn for a larger display scale: the 100% id plus
// the scale's offset (skin/art_scale.h picks them).
#define ART_SCALE_125 2000
#define ART_SCALE_150 4000
#define ART_SCALE_200 6000

// Controls of the main window
#define IDC_ADD_FOLDER 1000
#define IDC_SHOW 1001
#define IDC_HIDE 1002
#define IDC_BACKUP 1003
#define IDC_REMOVE 1004
#define IDC_ITEM_LIST 1006
#define IDC_MAIN_LINK 1021
#define IDC_ADD_FILE 1022
#define IDC_SHOW_OFF 1024
#define IDC_HIDE_OFF 1025
#define IDC_BACKUP_OFF 1026
#define IDC_REMOVE_OFF 1027
#define IDC_FOOTER_BAND 1038
#define IDC_FOOTER_BADGE 1039
#define IDC_LINK_GLOBE 1040

// Controls of the other dialogs
#define IDC_PASSWORD 1007
#define IDC_DIALOG_OK 1008
#define IDC_CURRENT_PASSWORD 1012
#define IDC_NEW_PASSWORD 1013
#define IDC_CONFIRM_PASSWORD 1014
#define IDC_SAVE_PASSWORD 1015
#define IDC_CANCEL_PASSWORD 1016
#define IDC_MESSAGE_TEXT 1018
#define IDC_ABOUT_LINK 1023
#define IDC_PASSWORD_PROMPT 1028
#define IDC_PROGRESS_TEXT 1029
#define IDC_PROGRESS_BAR 1030
#define IDC_ABOUT_VERSION 1031
#define IDC_ABOUT_NOTICE 1032
#define IDC_FOUND_FOLDER 1033
#define IDC_FOUND_LIST 1034
#define IDC_FOUND_NOTE 1035
#define IDC_FOUND_ADD 1036
#define IDC_FOUND_SHOW 1037

// Menu commands
#define ID_FILE_ADD_FOLDER 32771
#define ID_FILE_ADD_FILE 32772
#define ID_FILE_SHOW 32774
#define ID_FILE_HIDE_ALL 32775
#define ID_FILE_SHOW_ALL 32776
#define ID_ACTION_REMOVE_ITEM 32777
#define ID_ACTION_REMOVE_ALL 32778
#define ID_ACTION_BACKUP 32779
#define ID_ACTION_RESTORE 32780
#define ID_SECURITY_CHANGE_PASSWORD 32781
#define ID_HELP_ABOUT 32782
#define ID_FILE_HIDE 32784

// System-menu commands (multiples of 16 below 0xF000): the About item, and Find
// hidden items, which the item list's context menu offers too
#define IDM_ABOUTBOX 16
#define IDM_FIND_HIDDEN_ITEMS 32
