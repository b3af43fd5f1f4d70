# The ci preset compiles the targets listed below in batches of sources (a
# unity build): the sanitizer build then compiles the headers and the inline
# functions a batch shares once instead of once per source. The release and
# fuzz builds keep one unit per source, so a missing #include still shows
# there.
#
# A batch is one translation unit: what a source keeps in its anonymous
# namespace, its static functions, its macros and its using-directives meet
# the other sources of its batch. A target comes onto this list once its
# sources build together; a source that keeps a name of its own which
# another source of the target uses for something else is named after
# OWN_UNITS and compiled alone. A name that belongs to one file (a case
# table of a test, a constant of one class) is clearest as it is; where two
# files hold a copy of one helper, the helper goes into a shared header
# instead.
option(QUARN_UNITY_BUILD "Compile the listed targets in batches of sources" OFF)

# Sources in a batch; the batches of a big target still build in parallel.
set(QUARN_UNITY_BATCH_SIZE 12)

# quarn_unity_build(<target> [APART <regex>] [OWN_UNITS <source>...]):
# sources relative to the source root. The sources whose path from the
# source root matches APART are batched only with each other: a batch shows
# each source what the sources before it included, and these may not see
# what the others include.
#
# The batch files are written here rather than by CMake's UNITY_BUILD, whose
# batches include each source by its absolute path: the compiler cache
# hashes a batch's text, so a clone in another folder (CI's clean clone)
# missed the cache for every batch. Ours include their sources by the path
# relative to the batch, the same text wherever the tree lies (the presets
# keep the build folder inside it, at build/<preset>). A source with
# flags of its own (COMPILE_OPTIONS, COMPILE_DEFINITIONS, INCLUDE_DIRECTORIES)
# stays alone, as it would with CMake's batches.
function(quarn_unity_build target)
  cmake_parse_arguments(PARSE_ARGV 1 U "" "APART" "OWN_UNITS")
  if(NOT QUARN_UNITY_BUILD OR NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM U_OWN_UNITS PREPEND ${PROJECT_SOURCE_DIR}/)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  # A source another target of the folder compiles too stays alone: marking
  # it as batched would take it out of that target as well.
  set(shared "")
  get_directory_property(neighbours DIRECTORY ${source_dir} BUILDSYSTEM_TARGETS)
  list(REMOVE_ITEM neighbours ${target})
  foreach(neighbour IN LISTS neighbours)
    get_target_property(neighbour_sources ${neighbour} SOURCES)
    if(neighbour_sources)
      list(TRANSFORM neighbour_sources PREPEND ${source_dir}/ REGEX "^[^/$]")
      list(APPEND shared ${neighbour_sources})
    endif()
  endforeach()
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    if(path IN_LIST U_OWN_UNITS OR path IN_LIST shared)
      continue()
    endif()
    get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
    get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    get_source_file_property(definitions ${path} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    get_source_file_property(includes ${path} TARGET_DIRECTORY ${target} INCLUDE_DIRECTORIES)
    if(NOT generated AND NOT options AND NOT definitions AND NOT includes)
      list(APPEND batched ${path})
    endif()
  endforeach()

  set(apart "")
  if(U_APART)
    foreach(path IN LISTS batched)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      if(relative MATCHES "${U_APART}")
        list(APPEND apart ${path})
      endif()
    endforeach()
  endif()
  set(together ${batched})
  list(REMOVE_ITEM together ${apart})

  set(batch_dir ${binary_dir}/${target}_batches)
  set(batches "")
  foreach(group IN ITEMS together apart)
    list(LENGTH ${group} total)
    set(first 0)
    while(first LESS total)
      list(SUBLIST ${group} ${first} ${QUARN_UNITY_BATCH_SIZE} members)
      list(LENGTH batches number)
      set(text "")
      foreach(path IN LISTS members)
        file(RELATIVE_PATH relative ${batch_dir} ${path})
        string(APPEND text "#include \"${relative}\"\n")
      endforeach()
      # Rewritten only when its text changes, so a configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${batch_dir}/batch_${number}.cpp CONTENT "${text}" @ONLY)
      list(APPEND batches ${batch_dir}/batch_${number}.cpp)
      math(EXPR first "${first} + ${QUARN_UNITY_BATCH_SIZE}")
    endwhile()
  endforeach()
  # A batched source stays in the target (for AUTOMOC and the IDE) but is
  # compiled only through its batch.
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  # GCC takes every source of a batch but the batch file for a header and
  # warns where a class derives from one of a source's anonymous namespace
  # (a test fixture and its TEST_F cases); within one source that is sound.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

quarn_unity_build(platform_core)
quarn_unity_build(platform_core_tests OWN_UNITS
  platform/core/xml/tests/xmldocument_test.cpp)     # ReadAll, as in atomicwrite_test.cpp
quarn_unity_build(quarn_catalog)
quarn_unity_build(quarn_catalog_tests)
quarn_unity_build(quarn_engine OWN_UNITS
  quarn/engine/contour/CArcSegment.cpp              # Scaled, as in CBezierSegment.cpp
  quarn/engine/decor/CTileAreaDecorMatching.cpp     # the decor messages, as in CTileAreaDecorEditing.cpp
  quarn/engine/laying/CLatticeWalk.cpp              # Cross, as in PlanGeometry.cpp
  quarn/engine/laying/CTileAreaLaying.cpp           # IsOn, as in CTileAreaDrawing.cpp; kPi
  quarn/engine/laying/LayingLattice.cpp             # kPi, as in PatternLaying.cpp
  quarn/engine/plan/TilePictureCache.cpp            # kSharedBudget, as in DrawnLayingCache.cpp
  quarn/engine/polygon/PolygonSetOperation.cpp      # At, IsNear, IsInputVertex, as in CRegionPolygon.cpp
  quarn/engine/tile/CAreaTilePictures.cpp           # IsQuarterTurn, as in CAreaTile.cpp
  quarn/engine/undobuffer/UndoRecordApplying.cpp)   # Has, as in CTileAreaDecorEditing.cpp
quarn_unity_build(quarn_engine_tests OWN_UNITS
  quarn/engine/area/tests/CPolygonTileArea_test.cpp         # ClipCase, InputCase, kSquare
  quarn/engine/area/tests/CRectTileArea_test.cpp            # MakeRect, as in CTileArea_test.cpp
  quarn/engine/laying/tests/CTileAreaLaying_test.cpp        # MakeTile, as the pattern tests use it
  quarn/engine/laying/tests/LayingLattice_test.cpp          # CornerCase, StepCase
  quarn/engine/polygon/tests/PolygonClipping_test.cpp       # Area, ClipCase, Points, Square
  quarn/engine/region/tests/CRegion_test.cpp                # Square, as in PolygonFormCutter_test.cpp
  quarn/engine/undobuffer/tests/CUndoBuffer_test.cpp)       # MatchCase, as in CAreaTile_test.cpp
quarn_unity_build(quarn_view)
quarn_unity_build(quarn_view_tests OWN_UNITS
  quarn/view/tests/dialogcanvases_test.cpp                  # FitCase, as in viewtransform_test.cpp
  quarn/view/tests/viewproperties_test.cpp)                 # OffsetCase, as in numericpointinput_test.cpp
quarn_unity_build(quarn_hostlink OWN_UNITS
  quarn/hostlink/CDomalEventHandlerTransfer.cpp             # kDesignMode
  quarn/hostlink/CDomalWallSideObject.cpp                   # kSideColour, as in CDomalHorzSideObject.cpp
  quarn/hostlink/RoomAreaInsertion.cpp                      # kSideColour, as in CDomalHorzSideObject.cpp
  quarn/hostlink/ToolFeedback.cpp)                          # kFeedbackLayer, as in CDomalEventHandlerFeedback.cpp
quarn_unity_build(quarn_hostlink_tests OWN_UNITS
  quarn/hostlink/tests/SideOutlines_test.cpp)               # RoomCase, as in HostRooms_test.cpp
# The document's parts reach the document only through what they are handed
# (scripts/layer-groups.toml bars its header from them): they are batched
# apart from the document's own files, under every ending a batch takes.
quarn_unity_build(quarn_document APART "^quarn/document/doc/(Document[^/]*|parts/.*)\\.(cpp|cc|cxx|c|C|CC|cp|CPP|c\\+\\+|cppm|ixx|mpp|m|M|mm)$" OWN_UNITS
  quarn/document/doc/CQuarnDocCatalogueSearch.cpp           # Box, as in CQuarnDocCatalogueBars.cpp
  quarn/document/doc/CQuarnDocImportAreas.cpp               # kPatternExtension, as in CQuarnDocPatternFiles.cpp
  quarn/document/doc/CQuarnDocPatternFiles.cpp              # kPatternExtension, as in CQuarnDocImportAreas.cpp
  quarn/document/projectfile/PatternFileXml.cpp)            # ReadPoint, WithinLimit, kPattern
# The catalogue editor, the picture importer, the automation bus and the widgets.
quarn_unity_build(quarnedit_app OWN_UNITS
  quarnedit/app/CDialogFamilyBrand.cpp                      # kBrandCombo, as in CDialogFamily.cpp
  quarnedit/app/CQuarnEditViewForm.cpp)                     # kBrandCombo, kFamilyCombo, as in CDialogSerie.cpp
quarn_unity_build(quarnedit_app_tests)
quarn_unity_build(quarnedit_state)
quarn_unity_build(quarnedit_state_tests)
quarn_unity_build(quarnedit_xml)
quarn_unity_build(quarnedit_xml_tests)
quarn_unity_build(quarneditimpjpg_import)
quarn_unity_build(quarneditimpjpg_import_tests)
quarn_unity_build(quarneditimpjpg_app)
quarn_unity_build(quarneditimpjpg_app_tests)
quarn_unity_build(platform_automation)
quarn_unity_build(platform_automation_tests)
quarn_unity_build(platform_widgets)
quarn_unity_build(platform_widgets_tests)
quarn_unity_build(automation_test_peer)
# The plug-in's server core and tests, its drawing tests, the foil import's and the host link's bus tests, the DXF writer
quarn_unity_build(dmconn_server_core)
quarn_unity_build(dmconn_server_core_tests OWN_UNITS
  dmconn/server/tests/ChangeNotificationRegistry_test.cpp)  # ModelObject, as in CDomalObjectBase_test.cpp
quarn_unity_build(dmconn_paint_tests)
quarn_unity_build(domalsim_foil_tests)
quarn_unity_build(drawport_writer)
quarn_unity_build(drawport_tests)
quarn_unity_build(quarn_hostlink_bus_tests)
quarn_unity_build(quarn_hostproject_bus_tests)
# The main program's dialogs, tool bars, printing and settings, and the bitmap tool.
quarn_unity_build(quarn_dialogs OWN_UNITS
  quarn/dialogs/databases/CDFindTile.cpp                    # Column, ColumnHeading, kColumns, as in CDialogProjectDatabases.cpp
  quarn/dialogs/print/CDMsgSummary.cpp                      # kColumnWidth, as in CDialogTilePanel.cpp
  quarn/dialogs/print/CDialogProjectInfo.cpp                # kStrWidthColumn, as in TableStrings.h
  quarn/dialogs/properties/CDInvalidDecors.cpp              # Column, kColumns, as in CDialogProjectDatabases.cpp
  quarn/dialogs/tilepanel/CDialogTileProperties.cpp)        # kCornerBoxes, as in CDialogDatabaseFilter.cpp
quarn_unity_build(quarn_dialogs_tests OWN_UNITS
  quarn/dialogs/databases/tests/dialogdomalabout_test.cpp   # kTexts, as in cdialogtodomal_test.cpp
  quarn/dialogs/export/tests/cdexportdxf_test.cpp           # D, as in cdialogwalldefinition_test.cpp
  quarn/dialogs/offer/tests/cdprinthtml_test.cpp            # kTexts, as in cdialogtodomal_test.cpp
  quarn/dialogs/settings/tests/cdsetup_test.cpp             # RefusalCase, as in cdialogwalldefinition_test.cpp
  quarn/dialogs/tilepanel/tests/tilepanelrules_test.cpp)    # ButtonCase, FitCase, as in launcherdialogs_test.cpp
quarn_unity_build(quarn_bars)
quarn_unity_build(quarn_bars_tests)
quarn_unity_build(quarn_print)
quarn_unity_build(quarn_print_tests)
quarn_unity_build(quarn_settings)
quarn_unity_build(quarn_settings_tests)
quarn_unity_build(quarn_draw_bitmaps)
# The plug-in library (dmconn).
quarn_unity_build(dmconn_library OWN_UNITS
  dmconn/automation/CDomal.cpp                      # kTextureNameSlot, as in ElementCallbackExports.cpp
  dmconn/automation/CDomalButtons.cpp               # kNotAPicture, as in CImageObject.cpp
  dmconn/automation/CDomalCatalogue.cpp             # kTextureIdSlot, kTextureNameSlot, as in OpeningRules.cpp
  dmconn/automation/CDomalDialogs.cpp               # Flag, as in CPolygonWendelConstruction.cpp
  dmconn/automation/CDomalDisplay.cpp               # kParentWindowSlot, as in ClientConnectionTable.cpp
  dmconn/automation/CDomalEvents.cpp                # MaterialArgument, kMatrixFloats, kObjectChanges
  dmconn/automation/WrapperClasses.cpp              # NewObjectOfKind, as in ModelWrappers.cpp
  dmconn/graphics2d/CGraphics2DElement.cpp          # Self, as in CViewObject.cpp
  dmconn/graphics2d/ElementHatch.cpp                # its host module's functions, as in WallLayerHatch.cpp
  dmconn/graphics2d/ElementHitTest.cpp              # Distance, Middle, as in ElementSnap.cpp
  dmconn/graphics2d/QImageCanvas.cpp                # kFirstOwnObject, as in RecordingCanvas.cpp
  dmconn/hostmodules/Proxy2DBinding.cpp             # g_functions, g_module, as in HostNumberFunctions.cpp
  dmconn/hostservices/FoilImport.cpp                # its host module's functions, as in ShapeModule.cpp
  dmconn/hostservices/TypeCatalogues.cpp            # kFreeArraySlot, as in HostPointArrays.cpp
  dmconn/hostui/MacroButtons.cpp                    # HelpCallback, kHostModeSlot, kSelectSlot
  dmconn/hostui/MacroRegistry.cpp                   # g_entries, kStatusTextSlot, as in CDomalProject.cpp
  dmconn/objects3d/AreaObjectBuilder.cpp            # g_entries, kWorldRecordSlot, as in CDomalObjects3D.cpp
  dmconn/objects3d/CDmoWriteParams.cpp              # Self, as in CViewObject.cpp
  dmconn/objects3d/CO2cWriteParams.cpp              # Field, R, Self, kTexts, as in CPerson.cpp
  dmconn/objects3d/CObject3D.cpp                    # HandleOf, Self, kNotA2DElement
  dmconn/objects3d/CObjectConstructor.cpp           # Self, MaterialArgument, as in CViewObject.cpp
  dmconn/objects3d/CProject.cpp                     # ColourOf, R, Read, as in CTexture.cpp
  dmconn/openings/CRoofConstruction.cpp             # Self, kMaxPolygonPoints, kRoofObjectKind
  dmconn/openings/DachModule.cpp                    # its host module's functions, as in AusbModule.cpp
  dmconn/openings/OpeningRules.cpp                  # kTextureIdSlot, kTextureNameSlot, as in TexturePicture.cpp
  dmconn/structure/BanisterOrigin.cpp               # its host module's functions, as in ShapeModule.cpp
  dmconn/structure/ShapeModule.cpp)                 # its host module's functions, as in WallLayerHatch.cpp
# The document's tests, the output, the shell, the host project, the program kit, the program and the small libraries
quarn_unity_build(quarn_document_tests OWN_UNITS
  quarn/document/projectfile/tests/OutlineListXml_test.cpp  # RefusedCase, as in EnvironmentXml_test.cpp; Edge
  quarn/document/projectfile/tests/PatternFileXml_test.cpp  # ReadCase, kTwoTiles, as in TileAreaListXml_test.cpp
  quarn/document/projectfile/tests/TileAreaListXml_test.cpp)  # ReadCase, as in PatternListXml_test.cpp
quarn_unity_build(quarn_output OWN_UNITS
  quarn/output/tables/AreaBudget.cpp)                       # kDetailedColumns, as in LayingBudget.cpp
quarn_unity_build(quarn_output_tests)
quarn_unity_build(quarn_shell)
quarn_unity_build(quarn_shell_tests)
quarn_unity_build(quarn_hostproject)
quarn_unity_build(quarn_hostproject_tests)
quarn_unity_build(quarn_programkit)
quarn_unity_build(quarn_programkit_tests)
quarn_unity_build(quarn_program_tests)
quarn_unity_build(quarn_resample)
quarn_unity_build(quarn_resample_tests)
quarn_unity_build(quarn_point2d)
quarn_unity_build(quarn_point2d_tests)
quarn_unity_build(quarn)
# The plug-in library's tests: each test file keeps its own fake host model.
quarn_unity_build(dmconn_library_tests OWN_UNITS
  dmconn/tests/automation/ApplicationProject_test.cpp       # TestModelObject, kBridgeCases, as in ApplicationInteraction_test.cpp
  dmconn/tests/exports/ChangeNotifications_test.cpp         # Client, as in ApplicationEvents_test.cpp
  dmconn/tests/exports/FakeHost.cpp                         # g_host, Record, CollectTrace, as in DomalLibrary_test.cpp
  dmconn/tests/graphics2d/ElementHitTest_test.cpp           # HitCase, g_triangle, as in ElementGeometry_test.cpp
  dmconn/tests/graphics2d/Elements_test.cpp                 # kStory, kObject, as in Objects3D_test.cpp
  dmconn/tests/hostservices/ApplicationServices_test.cpp    # TestModelObject, kBridgeCases, Text, Answer
  dmconn/tests/hostservices/ServiceSlots.cpp                # Record, TextureId, as in FakeHost.cpp
  dmconn/tests/hostui/MacroHostTables.cpp                   # Record, as in DialogPages_test.cpp
  dmconn/tests/objects3d/Annotations_test.cpp               # kStory 200, as in ElementCallbacks_test.cpp's 7
  dmconn/tests/openings/Dormers_test.cpp                    # g_component, Rebuild, as in WindowComponent_test.cpp
  dmconn/tests/openings/Openings_test.cpp                   # g_model, kWall, kHole, TextureId
  dmconn/tests/openings/Roofs_test.cpp                      # g_host, g_dach, kRoom, PlaceRoof
  dmconn/tests/openings/Stairs_test.cpp                     # g_host, kStory, ReadStory, Recorded
  dmconn/tests/openings/WindowComponent_test.cpp            # g_host, g_component, as in RoofConstruction_test.cpp
  dmconn/tests/structure/BuildingStructure_test.cpp         # g_model, ReadStory, DefaultStory, kBuilding
  dmconn/tests/structure/StoryElements_test.cpp             # g_model, ReadRecord, WriteRecord, At
  dmconn/tests/structure/StoryPlacing_test.cpp              # ReadStory, kBuilding, HitCase, kHole
  dmconn/tests/structure/Terrain_test.cpp                   # DefaultHedge, as in ObjectFactories_test.cpp
  dmconn/tests/structure/WallsAndRooms_test.cpp)            # g_model, kStory, kRoom, kWall, ReadOutline
# The stand-in host. Each table of host slots (Sim*Slots.cpp) keeps its own Slot,
# Journal and Hex helpers, shaped for its records, so those stay alone.
quarn_unity_build(domalsim OWN_UNITS
  domalsim/SimAnnotationSlots.cpp
  domalsim/SimBalconySlots.cpp
  domalsim/SimButtonSlots.cpp
  domalsim/SimCatalogueSlots.cpp
  domalsim/SimElementSlots.cpp
  domalsim/SimHostSlots.cpp
  domalsim/SimInteractionSlots.cpp
  domalsim/SimModelSlots.cpp
  domalsim/SimObject3DSlots.cpp
  domalsim/SimOpeningSlots.cpp
  domalsim/SimPaintSlots.cpp
  domalsim/SimPrimitiveSlots.cpp
  domalsim/SimQuerySlots.cpp
  domalsim/SimRoofSlots.cpp
  domalsim/SimServiceSlots.cpp
  domalsim/SimSolidSlots.cpp
  domalsim/SimStairSlots.cpp
  domalsim/SimTerrainSlots.cpp
  domalsim/SimViewSlots.cpp
  domalsim/SimWallSlots.cpp
  domalsim/SimDesktop.cpp                                  # Journal and Slot, as in the slot tables
  domalsim/HostVisu.cpp                                    # Journal under its module's name, as in HostShapes.cpp
  domalsim/HostWindowComponent.cpp)                        # the same
