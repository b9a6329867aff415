# Makes newton's Windows Installer package from a staged folder, the same
# bytes whenever it is made from the same files at the same time:
#   cmake -DWIXL=... -DMSIBUILD=... -DPYTHON=... -DWXS=... -DSTAGE=...
#         -DOUTPUT=... -DVERSION=1.2.3 -DARCH=x86|x64 -DUPGRADE_CODE=GUID
#         -DEPOCH=SECONDS -P make_msi.cmake
# The folder holds newton.exe, newton.ico, README.txt and LICENSE.txt (wixl
# takes only paths relative to the folder it runs in).
#
# The product and package codes are name-based UUIDs, in the namespace of
# the upgrade code, of the version, the architecture and the packaged files'
# hashes: the same files of one version make the same product wherever they
# are built, and packages that differ never share a code, as Windows
# Installer requires. So a package of the installed version that differs
# from the installed one (the other architecture, or a rebuild with other
# bytes) is another product of the same version, which replaces it.
#
# wixl cannot write some of it; the package is completed with msibuild:
#   - the newton of this very version (of the other architecture) is
#     replaced as well as older ones: wixl writes no IncludeMaximum, so the
#     upgrade row gets the attribute "maximum inclusive" (0x200) here;
#   - the File table's Version of newton.exe (Windows Installer then
#     treats it as a versioned file), and no hash for it, which only
#     unversioned files carry;
#   - the installed newton is removed right after InstallValidate, before
#     this one is installed: with more than one custom action in the
#     execute sequence wixl schedules its removal after InstallFinalize,
#     where it would take the shortcut, which both install, with it;
#   - the custom actions that set ARPINSTALLLOCATION and INSTALLDIR are
#     plain immediate ones (wixl adds "no impersonation", which means
#     nothing there);
# and its summary information gets EPOCH for its times and the package code
# (msi_summary.py): wixl takes the time of the run and a random code.
foreach(variable WIXL MSIBUILD PYTHON WXS STAGE OUTPUT VERSION ARCH UPGRADE_CODE EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_msi.cmake: ${variable} is not set")
  endif()
endforeach()
if(ARCH STREQUAL "x64")
  set(win64 yes)
else()
  set(win64 no)
endif()
set(files newton.exe newton.ico README.txt LICENSE.txt)

set(contents "")
foreach(file IN LISTS files)
  file(SHA256 ${STAGE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "newton ${VERSION} ${ARCH}\n${contents}"
       TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${UPGRADE_CODE}
       NAME "newton ${VERSION} ${ARCH} package\n${contents}" TYPE SHA1 UPPER)

# The cabinet records each file's time: copies, dated EPOCH, go into it,
# and the staged files keep theirs for the build's dependencies.
set(folder ${OUTPUT}.files)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(file IN LISTS files)
  file(COPY_FILE ${STAGE}/${file} ${folder}/${file})
endforeach()
execute_process(COMMAND touch -d @${EPOCH} ${files} WORKING_DIRECTORY ${folder}
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^([0-9]+\\.[0-9]+\\.[0-9]+).*" "\\1.0" file_version ${VERSION})
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})
execute_process(
  COMMAND ${WIXL} --arch ${ARCH} --output ${partial}
          --define Version=${VERSION} --define Win64=${win64}
          --define ProductCode=${product_code} --define UpgradeCode=${UPGRADE_CODE}
          --define Executable=newton.exe --define Icon=newton.ico
          --define Readme=README.txt --define License=LICENSE.txt
          ${WXS}
  WORKING_DIRECTORY ${folder}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${folder})
string(TOUPPER "{${UPGRADE_CODE}}" upgrade_code)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${upgrade_code}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "UPDATE `InstallExecuteSequence` SET `Sequence` = 1401 WHERE `Action` = 'RemoveExistingProducts'"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "UPDATE `File` SET `Version` = '${file_version}', `Language` = '1033' WHERE `File` = 'newton.exe'"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q "DELETE FROM `MsiFileHash` WHERE `File_` = 'newton.exe'"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "UPDATE `CustomAction` SET `Type` = 51 WHERE `Action` = 'SetInstallLocation' OR `Action` = 'UseStoredFolder'"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/msi_summary.py ${partial} ${EPOCH}
                        {${package_code}}
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${partial} ${OUTPUT})
