! A user program of the legacy solid routines: a sphere made by zy6501,
! its faces counted by zy6546, the default density set by zy6550 and read
! back by zy6549, every argument by address.  Built twice, as legacy_strings.F90 is: against the earliest
! level with the compiler's trailing underscore, and against the current
! level with -fno-underscoring.  The session and the part come from the C
! interface through bind(C).
program legacy_solids
  use iso_c_binding, only: c_int, c_char, c_null_char
  implicit none
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
    integer(c_int) function zy_part_new(name, units, part) bind(C, name='ZY_PART_new')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: name
      integer(c_int), value :: units
      integer(c_int) :: part
    end function
    integer(c_int) function zy_part_close_all() bind(C, name='ZY_PART_close_all')
      import :: c_int
    end function
  end interface
  external :: zy6501, zy6546, zy6549, zy6550
  integer(c_int) :: part, sphere, status
  integer :: failures, faces, units
  double precision :: centre(3), diameter, density
  character(len=64) :: name

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_solids_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  centre = (/ 1d0, 2d0, 3d0 /)
  diameter = 4d0
  sphere = 0
  call zy6501(centre, diameter, sphere)
  call check(sphere /= 0, 'zy6501 makes a sphere', failures)
  faces = -1
  status = -1
  call zy6546(sphere, status, faces)
  call check(status == 0 .and. faces == 1, 'zy6546: a sphere has one face', failures)

  ! A size of 0 makes nothing.
  diameter = 0d0
  sphere = 7
  call zy6501(centre, diameter, sphere)
  call check(sphere == 0, 'zy6501 of size 0: body 0', failures)

  density = 2d0
  units = 3
  call zy6550(density, units, status)
  call check(status == 0, 'zy6550 sets 2 g/cm3', failures)
  units = 4
  density = 0d0
  call zy6549(units, status, density)
  call check(status == 0 .and. abs(density - 2000d0) < 1d-9, 'zy6549 reads 2000 kg/m3', failures)
  units = 5
  call zy6549(units, status, density)
  call check(status == 875234 .and. abs(density) < tiny(density), 'zy6549 of units 5: 875234', failures)

  status = zy_part_close_all()
  status = zy_terminate()
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program legacy_solids
