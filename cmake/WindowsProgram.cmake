# The Windows program: a 32-bit GUI executable with its resources and manifest,
# statically linked so that it imports only system DLLs.
enable_language(RC)

set(VARN_STATIC_LINK -static -static-libgcc -static-libstdc++)

add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX)

# Everything but the entry point, so that the tests link the same code.
add_library(varn_app STATIC
    app/about_dialog.cpp
    app/backup_commands.cpp
    app/bulk_reports.cpp
    app/find_hidden_commands.cpp
    app/found_items_dialog.cpp
    backup/backup_file.cpp
    app/link_label.cpp
    app/long_work.cpp
    app/main_dialog.cpp
    app/main_layout.cpp
    framework/message_dialog.cpp
    framework/program_key.cpp
    app/path_handover.cpp
    app/paths_to_add.cpp
    app/progress_dialog.cpp
    app/release_all.cpp
    app/system_shell_services.cpp
    app/hide_show_commands.cpp
    app/item_commands.cpp
    catalogue/folder_lister_win.cpp
    catalogue/item_disk_win.cpp
    catalogue/catalogue_store_win.cpp
    catalogue/safety_copy_file_win.cpp
    app/main_dialog_commands.cpp
    app/main_dialog_handover.cpp
    app/main_dialog_routines.cpp
    app/main_dialog_states.cpp
    app/shell_app.cpp
    framework/code_page.cpp
    framework/control.cpp
    framework/dialog.cpp
    framework/dialog_template.cpp
    framework/display_dpi.cpp
    framework/list_view.cpp
    framework/main_window.cpp
    framework/message_font.cpp
    framework/message_box.cpp
    framework/white_dialog.cpp
    security/change_password_dialog.cpp
    security/enter_password_dialog.cpp
    security/password_cipher.cpp
    security/password_fields.cpp
    security/platform_derivation.cpp
    security/stored_password.cpp
    skin/resource_picture.cpp
    skin/skin_button.cpp
)
target_link_libraries(varn_app PUBLIC varn_core comctl32 msimg32 shell32 comdlg32 ole32 oleaut32 uuid gdi32 advapi32
                                      bcrypt user32 kernel32)

# Dialog templates, pictures and manifest, linked into the program and the tests.
file(GLOB VARN_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/resources/*.bmp ${CMAKE_SOURCE_DIR}/resources/*.ico
    ${CMAKE_SOURCE_DIR}/resources/*.cur ${CMAKE_SOURCE_DIR}/resources/*.jpg
    ${CMAKE_SOURCE_DIR}/resources/*.h ${CMAKE_SOURCE_DIR}/resources/app.manifest)
add_library(varn_resources OBJECT resources/app.rc)
set_source_files_properties(resources/app.rc PROPERTIES OBJECT_DEPENDS "${VARN_RESOURCE_FILES}")
target_include_directories(varn_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources)

add_executable(varn_folder_dizud WIN32 app/main.cpp)
set_target_properties(varn_folder_dizud PROPERTIES OUTPUT_NAME "VARN Folder Dizud")
target_link_libraries(varn_folder_dizud PRIVATE varn_app varn_resources)
target_link_options(varn_folder_dizud PRIVATE ${VARN_STATIC_LINK})

# The catalogue benchmark, run by bench/run.sh.
add_subdirectory(bench)
