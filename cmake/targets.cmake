# ksubgraph_compiled_targets(<var>): every target of the project's own folders
# that compiles code, in every folder read so far; called at the end of the
# top folder, that is every target. A cross-build's GoogleTest, built from
# its sources elsewhere, is not the project's, and neither is a check's
# fixture (KSUBGRAPH_FIXTURE set), which is built as the check needs.
function(ksubgraph_compiled_targets var)
    set(folders ${PROJECT_SOURCE_DIR})
    set(compiled "")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        foreach(subfolder IN LISTS subfolders)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subfolder}" ours)
            if(ours)
                list(APPEND folders "${subfolder}")
            endif()
        endforeach()
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(fixture ${target} KSUBGRAPH_FIXTURE)
            if(NOT fixture AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                list(APPEND compiled ${target})
            endif()
        endforeach()
    endwhile()
    set(${var} ${compiled} PARENT_SCOPE)
endfunction()
